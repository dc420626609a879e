// HYGROMAP: the moist-air calculator.
#include <string>
#include <vector>

#include "hygromap/shell/calculator.hpp"
#include "platform/command_line.hpp"
#include "platform/pc.hpp"

namespace {

constexpr platform::ProgramUsage kUsage{
    "hygromap",
    "Usage: hygromap [--help | --version]\n"
    "\n"
    "The moist-air calculator: type two properties of an air sample (dry bulb, wet\n"
    "bulb, relative humidity, dew point, humidity ratio, specific volume, enthalpy,\n"
    "saturation or vapour pressure, latent heat) and read the other eight, in English\n"
    "or SI units, at any atmospheric pressure. It shows the welcome page (hyglogo)\n"
    "first; Help opens the manual (hyghelp).\n"
    "\n"
    "Keys:\n"
    "  Left, Right, Up, Down   move along the menu bar\n"
    "  a letter, 1 to 9        highlight a command by its first letter or number\n"
    "  Enter                   carry out the highlighted command: Unit, Run, New,\n"
    "                          Table, AtmP, Dos, Sv, Ls, Prt, Help, Chart, Quit\n"
    "  Run                     type values in two of the ten fields, Enter passes a\n"
    "                          field, Q returns to the menu\n"
    "  Ctrl-C                  leave at once, the terminal restored\n"
    "\n"
    "Files:\n"
    "  HYGROMAP.RPT            the report that Sv appends to and Ls shows, in the\n"
    "                          current directory (hygromap.rpt on disk)\n",
    "  HYG_PRINTER       a file that printed lines are appended to; else lp or lpr\n"
    "  HYG_SHELL_LOG     a file that gets every command line the calculator runs\n"
    "  PAGER             the viewer for Ls (else less, else a built-in one)\n"
    "  SHELL             the shell that Dos starts (else /bin/sh)\n"
    "  TMPDIR            where Ls and Dos keep their temporary files (else /tmp)\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = platform::AnswerCommandLine(kUsage, {argv + 1, argv + argc})) return *answered;
  return platform::RunProgram("hygromap", hygromap::shell::RunCalculator);
}
