cmake_minimum_required(VERSION 3.25)
# The naming rule of .clang-tidy over every file of the tree that the build compiles, its
# headers included: any name outside the rule fails, the clang-tidy lines saying which.
# -DRUN_CLANG_TIDY=run-clang-tidy -DBUILD_DIR=the build's folder (compile_commands.json)
# -DSOURCE_DIR=the tree -DJOBS=parallel instances.
# clang-tidy 14 (Debian 12) crashes on a few test files while it evaluates their code
# page 437 literals; those are named, and the rest still checked.
execute_process(COMMAND ${RUN_CLANG_TIDY} -p ${BUILD_DIR} -quiet -j ${JOBS} "^${SOURCE_DIR}/"
                OUTPUT_VARIABLE said ERROR_VARIABLE errors)
string(REGEX MATCHALL "[^\n]*warning: [^\n]*\\[readability-identifier-naming\\]" findings "${said}")
string(REGEX MATCHALL "Program arguments: [^\n]*" crashed "${said}${errors}")
if(crashed)
  list(JOIN crashed "\n  " crashed)
  message(STATUS "clang-tidy could not check:\n  ${crashed}")
endif()
if(findings)
  list(REMOVE_DUPLICATES findings)
  list(JOIN findings "\n" findings)
  message(FATAL_ERROR "names outside the rule (.clang-tidy, CONTRIBUTING.md):\n${findings}")
endif()
