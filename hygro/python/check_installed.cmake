# cmake --install of the build tree BUILD_DIR into the scratch prefix PREFIX, then import
# hygromap from there as the README says: with PYTHONPATH, and in a virtual environment
# made with --system-site-packages and a .pth file naming the folder; and for the prefixes
# /usr/local and /usr, with nothing set. -DPYTHON (the interpreter), -DSITE (the install
# folder below the prefix).
file(REMOVE_RECURSE "${PREFIX}")
include(${CMAKE_CURRENT_LIST_DIR}/../run_checked.cmake)
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")
set(ENV{PYTHONPATH} "${PREFIX}/${SITE}")
# Lines, not semicolons, which would split the argument into a CMake list.
set(check "import hygromap\nprint(hygromap.__file__)\nprint(hygromap.state(DB=75, WB=65).WB)")
set(installed "^${PREFIX}/${SITE}/hygromap/__init__.py\n65.0\n")
run("${PYTHON}" -P -c "${check}")
if(NOT output MATCHES "${installed}")
  message(FATAL_ERROR "import hygromap did not come from the installed copy:\n${output}")
endif()
foreach(file __init__.pyi py.typed)
  if(NOT EXISTS "${PREFIX}/${SITE}/hygromap/${file}")
    message(FATAL_ERROR "${SITE}/hygromap/${file} is not installed")
  endif()
endforeach()

# A virtual environment: the README's .pth file, no PYTHONPATH.
unset(ENV{PYTHONPATH})
run("${PYTHON}" -m venv --without-pip --system-site-packages "${PREFIX}/venv")
run("${PREFIX}/venv/bin/python" -c "import sysconfig\nprint(sysconfig.get_path('purelib'), end='')")
file(WRITE "${output}/hygromap.pth" "${PREFIX}/${SITE}\n")
run("${PREFIX}/venv/bin/python" -P -c "${check}")
if(NOT output MATCHES "${installed}")
  message(FATAL_ERROR "import hygromap failed in a virtual environment with the .pth file:\n${output}")
endif()

# Installed into /usr/local or /usr, the package is where the interpreter, and a virtual
# environment made from it, look already.
foreach(python "${PYTHON}" "${PREFIX}/venv/bin/python")
  run("${python}" -c "import sys\nprint('\\n'.join(sys.path))")
  foreach(prefix /usr/local /usr)
    string(FIND "\n${output}\n" "\n${prefix}/${SITE}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${python} does not search ${prefix}/${SITE}:\n${output}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
