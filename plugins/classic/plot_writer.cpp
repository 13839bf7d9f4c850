#include "classic_engine.h"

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

// Every text goes through message_ and is handed over as text, never as a format.
void ClassicEngine::writePlotHeader(LogFile& writer, const char* header) {
    std::snprintf(message_, sizeof message_, "%c", 27);
    writer.write("%s", message_);
    std::snprintf(message_, sizeof message_, "%s", header);
    writer.write("%s", message_);
    std::snprintf(message_, sizeof message_, "%s\n", "SP1;");
    writer.write("%s", message_);
}

void ClassicEngine::writePlotFooter(LogFile& writer) {
    std::snprintf(message_, sizeof message_, "%s", "PU;SP0;PG;\n");
    writer.write("%s", message_);
}

void ClassicEngine::writeVisibleHeader(LogFile& writer) {
    writePlotHeader(writer, kVisibleHeader);
}

int ClassicEngine::outputAllLines(LogFile& writer) {
    writePlotHeader(writer, kAllLinesHeader);
    bridge_.setProgressMessage("Output of *all* lines...");
    bridge_.setProgressMax(edgeCount_ - 1);
    const int status = forEachShownEdge([&](int object, int e, const EdgeData& edge) {
        if (!writer.isEnabled()) return; // it would drop the text: no need to make it
        std::snprintf(message_, sizeof message_, "// O %d E %d\n", object, e);
        writer.write("%s", message_);
        std::snprintf(message_, sizeof message_, "%s", penOf(*edge.info));
        writer.write("%s", message_);
        std::snprintf(message_, sizeof message_, "%s%.5f%c%.5f%c%s%.5f%c%.5f%c\n", "PU", edge.a.x,
                      ',', edge.a.y, ';', "PD", edge.b.x, ',', edge.b.y, ';');
        writer.write("%s", message_);
    });
    if (status != 0) return status;
    writePlotFooter(writer);
    return 0;
}

} // namespace hlr::edgewalk
