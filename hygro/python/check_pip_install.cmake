# pip install of import hygromap from a copy of the source tree SOURCE_DIR (the files git
# knows, as they are in the working tree) into a virtual environment made by PYTHON with
# --system-site-packages, with --no-build-isolation --no-index: nothing downloaded. Then
# the package imports from the environment, away from the sources, solves a state and
# renders a chart.
# Exits with 77 (skipped) where the interpreter has no venv or pip.
include(${CMAKE_CURRENT_LIST_DIR}/../run_checked.cmake)
foreach(module venv ensurepip pip setuptools wheel)
  execute_process(COMMAND "${PYTHON}" -c "import ${module}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(STATUS "skipped: ${PYTHON} has no ${module} (python3-venv, python3-pip, python3-wheel)")
    cmake_language(EXIT 77)
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
run(git -C "${SOURCE_DIR}" ls-files --cached --others --exclude-standard)
string(REPLACE "\n" ";" files "${output}")
foreach(file ${files})
  if(EXISTS "${SOURCE_DIR}/${file}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${file}")
    get_filename_component(folder "${file}" DIRECTORY)
    file(COPY "${SOURCE_DIR}/${file}" DESTINATION "${WORK_DIR}/source/${folder}")
  endif()
endforeach()
unset(ENV{PYTHONPATH})
unset(ENV{LD_PRELOAD})
run("${PYTHON}" -m venv --system-site-packages "${WORK_DIR}/venv")
run("${WORK_DIR}/venv/bin/pip" install --no-build-isolation --no-index "${WORK_DIR}/source/hygro/python")
set(check "import hygromap\nprint(hygromap.__file__)\nprint(hygromap.state(DB=75, WB=65).WB)\nprint(hygromap.chart().png(width=100)[1:4])")
execute_process(COMMAND "${WORK_DIR}/venv/bin/python" -c "${check}" WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "^${WORK_DIR}/venv/lib/python[0-9.]+/site-packages/hygromap/__init__.py\n65.0\nb'PNG'\n")
  message(FATAL_ERROR "import hygromap did not come from the virtual environment:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
