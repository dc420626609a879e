# cmake --install of the build tree BUILD_DIR into the scratch prefix PREFIX, then import
# hygromap from there as the README says: with PYTHONPATH, and in a virtual environment
# made with --system-site-packages. -DPYTHON (the interpreter), -DSITE (the install folder
# below the prefix).
file(REMOVE_RECURSE "${PREFIX}")
include(${CMAKE_CURRENT_LIST_DIR}/../run_checked.cmake)
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")
set(ENV{PYTHONPATH} "${PREFIX}/${SITE}")
# Lines, not semicolons, which would split the argument into a CMake list.
set(check "import hygromap\nprint(hygromap.__file__)\nprint(hygromap.state(DB=75, WB=65).WB)")
run("${PYTHON}" -P -c "${check}")
if(NOT output MATCHES "^${PREFIX}/${SITE}/hygromap/__init__.py\n65.0\n")
  message(FATAL_ERROR "import hygromap did not come from the installed copy:\n${output}")
endif()
foreach(file __init__.pyi py.typed)
  if(NOT EXISTS "${PREFIX}/${SITE}/hygromap/${file}")
    message(FATAL_ERROR "${SITE}/hygromap/${file} is not installed")
  endif()
endforeach()
run("${PYTHON}" -m venv --without-pip --system-site-packages "${PREFIX}/venv")
run("${PREFIX}/venv/bin/python" -P -c "${check}")
if(NOT output MATCHES "65.0\n")
  message(FATAL_ERROR "import hygromap failed in a virtual environment:\n${output}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
