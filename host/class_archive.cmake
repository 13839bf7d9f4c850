# Makes the JVM's class archive for the hlr command (cmake -P): a few renders of the bundled
# example note the classes a drawing loads, and the JVM dumps them, parsed and checked, into
# ARCHIVE, which the launcher maps at start. The archive only saves time, so a failure here
# leaves no archive, says why, and fails nothing.
#
# Variables: JAVA, JAR (the command's jar, named as the launcher names it), LIBS, MODEL, WORK,
# ARCHIVE.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(REMOVE ${ARCHIVE})

# The launcher's compiler setting, so that the classes are those its runs load.
set(RUN ${JAVA} -XX:TieredStopAtLevel=1 -Djava.awt.headless=true -Djava.library.path=${LIBS})
# The JVM takes a class named twice once.
file(WRITE ${WORK}/classes.txt "")
set(n 0)
foreach(output d.svg d.dxf d.lines d.plt)
    math(EXPR n "${n} + 1")
    execute_process(COMMAND ${RUN} -XX:DumpLoadedClassList=${WORK}/classes-${n}.txt -jar ${JAR} render ${MODEL}
            --plugin flatproj --hidden -o ${WORK}/${output}
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(STATUS "No class archive for hlr: a training run failed (${status}): ${errors}")
        return()
    endif()
    file(READ ${WORK}/classes-${n}.txt classes)
    file(APPEND ${WORK}/classes.txt "${classes}")
endforeach()

execute_process(COMMAND ${JAVA} -Xshare:dump -XX:SharedClassListFile=${WORK}/classes.txt -XX:SharedArchiveFile=${ARCHIVE}
        -cp ${JAR}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    file(REMOVE ${ARCHIVE})
    message(STATUS "No class archive for hlr: the JVM could not dump one (${status}): ${errors}")
endif()
