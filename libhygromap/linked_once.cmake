# Fails when a program or module other than libhygromap defines a symbol of an engine:
# each engine is linked once per process, inside the shared library.
# -DNM=nm -DFILES="a;b" -DPATTERN=regex of the engines' namespaces.
foreach(file ${FILES})
  execute_process(COMMAND ${NM} -C --defined-only ${file} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm cannot read ${file}")
  endif()
  string(REGEX MATCHALL "[^\n]*(${PATTERN})[^\n]*" found "${symbols}")
  if(found)
    list(GET found 0 first)
    list(LENGTH found count)
    message(FATAL_ERROR "${file} defines ${count} symbols of an engine, e.g. ${first}")
  endif()
endforeach()
