"""The build step of pip install: CMake builds the module and the library it needs from
the source tree around this folder, and both go into the package, the module finding the
library beside it."""
import glob
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py

ROOT = Path(__file__).resolve().parents[2]


def project_version():
    """The version of the CMake project, "MAJOR.MINOR"."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(hygromap VERSION ([0-9.]+)", text).group(1)


class BuildWithCMake(build_py):
    """The Python files as setuptools copies them, then _hygromap, libhygromap and its chart
    renderer from CMake."""

    def run(self):
        super().run()
        build = Path(self.get_finalized_command("build").build_temp).resolve() / "cmake"
        # As the default preset builds the programs (RelWithDebInfo), without tests or benchmarks.
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DHYG_TESTS=OFF", "-DHYG_BENCH=OFF", f"-DPython_EXECUTABLE={sys.executable}"], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "--build", str(build), "--target", "hygromap_python", "hygromap_render", "-j", jobs],
                       check=True)
        package = Path(self.build_lib) / "hygromap"
        for module in glob.glob(str(build / "python" / "hygromap" / "_hygromap*.so")):
            shutil.copy(module, package)
        # The library under its soname (libhygromap.so.MAJOR), the name the module asks for.
        sonames = [name for name in glob.glob(str(build / "lib" / "libhygromap.so.*")) if name.count(".") == 2]
        for library in sonames:
            shutil.copy(library, package / Path(library).name, follow_symlinks=True)
        # The chart's renderer, which the library loads from beside itself.
        shutil.copy(build / "lib" / "libhygromap_render.so", package)


class BinaryDistribution(Distribution):
    """A wheel for this Python and platform: the package holds compiled code."""

    def has_ext_modules(self):
        return True


setup(version=project_version(), cmdclass={"build_py": BuildWithCMake}, distclass=BinaryDistribution)
