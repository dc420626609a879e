# Installs the build tree into a scratch prefix, then builds and runs the example program
# against that installed copy: find_package(Hygromap) and Hygromap::engine as a user has them.
# The README shows the program as it stands in state.cpp, with its true length.
# -DBUILD_DIR, -DSOURCE_DIR (this folder), -DWORK_DIR (scratch), -DCONFIG, -DCXX_FLAGS, -DREADME.
file(READ ${README} readme)
file(READ ${SOURCE_DIR}/state.cpp program)
string(FIND "${readme}" "```cpp\n${program}```" shown)
string(REGEX MATCHALL "\n" lineEnds "${program}")
list(LENGTH lineEnds lines)
string(FIND "${readme}" "A program of ${lines} lines (`libhygromap/example/state.cpp`" told)
if(shown EQUAL -1 OR told EQUAL -1)
  message(FATAL_ERROR "the README does not show state.cpp as it is, or not as a program of ${lines} lines")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/../../hygro/run_checked.cmake)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix --config ${CONFIG})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_BUILD_TYPE=${CONFIG}
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/state)
string(FIND "${output}" "WB 65 °F" wetBulb)
string(FIND "${output}" "RH " humidity)
if(wetBulb EQUAL -1 OR humidity EQUAL -1)
  message(FATAL_ERROR "unexpected output of the example:\n${output}")
endif()
message(STATUS "${output}")
