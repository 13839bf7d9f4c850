#include "classic_engine.h"

#include <cstdarg>
#include <cstdio>

namespace hlr::edgewalk {
namespace {

constexpr const char* kVisibleHeader =
    "%-1B;BP;IN;PS2000,3000;PC1,0,0,0;PC2,0,255,0;PC3,255,0,0;SP1;\n";
constexpr const char* kAllLinesHeader =
    "%-1B;BP;IN;PS2000,3000;PC1,0,0,0;PC2,0,255,0;PC3,255,0,0;PC4,0,0,255;SP1;\n";

// Pen 4 is defined for a third kind of edge that no run produces.
const char* penOf(const EdgeInfo& info) {
    return info.negative == 1 ? "SP3;" : "SP1;";
}

} // namespace

// The engine's message buffer bounds every plot text; the writer gets it as text, never as a
// format.
void ClassicEngine::writePlotText(LogFile& writer, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message_, sizeof message_, format, arguments);
    va_end(arguments);
    writer.write("%s", message_);
}

void ClassicEngine::writePlotHeader(LogFile& writer, const char* header) {
    writePlotText(writer, "%c", 27);
    writePlotText(writer, "%s", header);
    writePlotText(writer, "%s\n", "SP1;");
}

void ClassicEngine::writePlotFooter(LogFile& writer) {
    writePlotText(writer, "%s", "PU;SP0;PG;\n");
}

void ClassicEngine::writeVisibleHeader(LogFile& writer) {
    writePlotHeader(writer, kVisibleHeader);
}

RunStatus ClassicEngine::outputAllLines(LogFile& writer) {
    writePlotHeader(writer, kAllLinesHeader);
    bridge_.setProgressMessage("Output of *all* lines...");
    bridge_.setProgressMax(edgeCount_ - 1);
    auto write = [&](int object, int e, const EdgeData& edge) {
        writePlotText(writer, "// O %d E %d\n", object, e);
        writePlotText(writer, "%s", penOf(*edge.info));
        writePlotText(writer, "%s%.5f%c%.5f%c%s%.5f%c%.5f%c\n", "PU", edge.a.x, ',', edge.a.y, ';',
                      "PD", edge.b.x, ',', edge.b.y, ';');
    };
    // A disabled writer would drop the text: the edges are only counted then.
    const RunStatus status = writer.isEnabled() ? forEachShownEdge(write) : forEachShownEdge({});
    if (status != RunStatus::Finished) return status;
    writePlotFooter(writer);
    return RunStatus::Finished;
}

} // namespace hlr::edgewalk
