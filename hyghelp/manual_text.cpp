// The user manual of the calculator, as the help program shows it.
//
// The text is written as the PC shows it and stored in code page 437 while
// compiling: "°" is byte 248, "│" byte 179; a character that the PC set lacks
// does not compile. Lines that begin with "# " are section titles (the marker
// is not shown); keep every line within 80 columns and list each section in
// the contents.
#include "hyghelp/manual.hpp"

#include "platform/cp437.hpp"

namespace hyghelp {
namespace {

constexpr charset::Cp437Text kManual = R"(
                          HYGROMAP  Version 3.4
                 Properties of moist air - User Manual

  HYGROMAP computes the thermodynamic properties of moist air, a mixture of
  dry air and water vapour, as an engineer reads them off a psychrometric
  chart.  You state two independent properties of an air sample; the
  calculator finds the other eight at the atmospheric pressure in force, and
  shows all ten in English or SI units.

  Five programs make up HYGROMAP: hygromap, the calculator; hyglogo, its
  welcome page; hyghelp, this manual; chart, an older calculator with a
  graphical chart (section 10); and hygro, the ASHRAE Handbook's relations
  (section 13), both calculators' engines and charts from the command line,
  for scripts and spreadsheets (man hygro).

# Contents
   1  The main screen
   2  The menu bar and its commands
   3  The ten properties and their units
   4  Entering a state: the Run command
   5  Which pairs can be solved
   6  Atmospheric pressure and altitude
   7  The report file HYGROMAP.RPT and printing
   8  The psychrometric chart (SI units)
   9  Limits of the calculation
   10  The chart program
   11  Environment variables
   12  Files
   13  Precision: the equations and the ASHRAE Handbook

# 1  The main screen

  Row 1       the menu bar: twelve commands, one of them highlighted, and
              [HYGROMAP] at the right.
  Row 2       a one-line help text for the highlighted command.
  Rows 7-16   the ten properties of the current state: label, value, unit.
  Row 19      the current atmospheric pressure.
  Row 20      prompts and messages.
  Row 23      the unit system in use: [ENGLISH] or [Metric], SI.
  Row 24      the version, [Ver. 3.4].

  On a colour display the properties are light cyan in English units and
  yellow in SI units.

  At start-up the calculator is in English units and shows saturated air at
  32 °F and 1 atm (14.696 psia): DB = WB = DP = 32 °F, RH = 100 %.

# 2  The menu bar and its commands

  Choosing a command
     Left or Up      highlight the previous command (Unit wraps to Quit)
     Right or Down   highlight the next command (Quit wraps to Unit)
     a letter        the first letter of a command, in either case,
                     highlights it
     1 to 9          highlight commands 1 to 9 (Unit to Prt)
     Enter           carry out the highlighted command
  Only Enter carries a command out; the other keys just move the highlight.
  Esc does nothing on the menu bar: leave the calculator with Quit.

  No.  Key  Command   What it does
   1    U   Unit      Switch the display between English and SI units.
   2    R   Run       Enter two properties and solve for the others (4).
   3    N   New       Reset to saturated air at 32 °F (0 °C) and the
                      pressure to 1 atm, 14.696 psia.
   4    T   Table     A reference table of the pairs that can be solved (5).
                      A clock runs on the status row; any key returns.
   5    A   AtmP      Set the atmospheric pressure (6).
   6    D   Dos       A DOS command shell; type exit to return.
   7    S   Sv        Append the current state to HYGROMAP.RPT (7).
   8    L   Ls        Show HYGROMAP.RPT in the file viewer (7).
   9    P   Prt       Print the current state (7).  Switch the printer on
                      before you choose Prt.
  10    H   Help      This manual.
  11    C   Chart     The psychrometric chart, in SI units only (8).
  12    Q   Quit      Leave the calculator and return to DOS.

  After Chart the menu bar highlights Unit again; after any other command
  it keeps the command just used, so Enter repeats it.

  Help opens this manual at this page the first time; the next Help opens
  it at the beginning, the one after at this page again, and so on.

# 3  The ten properties and their units

  Abbr  Property                     English unit         SI unit
  DB    dry-bulb temperature         °F                   °C
  WB    wet-bulb temperature         °F                   °C
  RH    relative humidity            %                    %
  DP    dew-point temperature        °F                   °C
  HR    humidity ratio               Lb water/Lb dry air  kg water/kg dry air
  SV    specific volume              ft^3/Lb dry air      m^3/kg dry air
  EN    enthalpy                     BTU/Lb dry air       kJ/kg dry air
  PS    saturation vapour pressure   psi                  Pascal
  LH    latent heat                  BTU/Lb dry air       kJ/kg dry air
  PV    partial vapour pressure      psi                  Pascal

  Values are shown with 3 decimals, HR with 5.  A value too wide for its
  field is shown in full after a "%" sign.

  - Pressures are absolute (psia, Pa).
  - PS is the saturation pressure of water vapour at the dry-bulb
    temperature: over ice below 32 °F (0 °C), over liquid water from there.
  - LH is the latent heat of vaporisation (of sublimation below 32 °F) per
    unit mass of water, although its unit text is that of EN.  It is taken
    at the wet-bulb temperature when the pair given included WB, or DP
    with a property other than RH; at the dry-bulb temperature otherwise.
  - A state is shown as saturated when RH is within 0.0001 of 100 % or WB
    equals DB: RH = 100, DP = WB = DB and PS = PV.

  Unit conversion.  °C = (°F - 32) / 1.8; RH and HR are the same numbers in
  both systems.  The other factors the calculator uses are
     SV        1 ft^3/Lb  =  0.0624279 m^3/kg
     PS, PV    1 psi      =  6896.552 Pa     (exact: 6894.757 Pa)
     LH        1 BTU/Lb   =  2.333335 kJ/kg  (exact: 2.326 kJ/kg)
  so SI pressures read about 0.03 % high and SI latent heats about 0.3 %
  high.  Converted there and back, every value except EN returns as it was
  to display precision.

  EN is not converted by a factor: each switch of units computes it afresh
  from DB and HR with the formula of the new system, whose reference state
  for dry air is 0 °F or 0 °C:
     English   EN = 0.24 DB + (1061 + 0.444 DB) HR      (DB in °F)
     SI        EN = DB + (2501 + 1.805 DB) HR           (DB in °C)
  A solved state whose dew point is at or below 32 °F has its EN from a
  formula with ice terms, so its EN changes slightly after a switch of
  units there and back.  Sv and Prt make that double switch too.

# 4  Entering a state: the Run command

  Run moves the cursor through the ten values, from DB down to PV; the
  field being asked shows "? ".  For each property, in the current units:
     - type its value and press Enter to give it;
     - press Enter alone to pass it by;
     - type Q or q anywhere in the reply to return to the menu.
  The entry ends as soon as two values are given, and the order does not
  matter: DB then RH is the same pair as RH then DB.  A reply that does not
  begin with a number counts as 0.  If PV is passed with fewer than two
  values given, the one value typed is withdrawn and the entry starts again
  at DB.  After a Q nothing is solved: a value typed before it stays on the
  panel, which then shows no consistent state until the next Run or New.

  Range check.  When one of the two is DB, the other must lie between its
  value for dry air (RH 0) and its value for saturated air (RH 100) at that
  dry-bulb temperature and the current pressure:
     WB, DP        from the dry-air value up to DB; for DP that lower end
                   is 0 °F (-17.778 °C), the lowest dew point handled
     RH            0 to 100
     HR            0 to the saturated humidity ratio
     SV, EN, PV    from the dry-air value to the saturated value
  A value outside is answered with "Range Error : should between" and the
  two ends.  For the pair PS-PV, PV may not exceed PS: "[ RANGE ERROR ],
  Press any key to continue..".  After any message press a key; the entry
  starts again at DB, and the values on the panel are not yet a solution.

  How a pair is solved.  The calculator works in English units inside.  With
  DB given it computes the rest directly.  For DP-PS and EN-PS it first
  finds DB as the temperature whose saturation pressure is PS; for SV-PV it
  finds DB from the ideal-gas relation.  For every other pair it searches
  for the dry-bulb temperature by the secant method, starting from 50 °F and
  60 °F, until the second property agrees with the value given to a
  relative 0.001.  The two given values are then put back as typed; in SI
  they pass through the unit conversion and may differ in the last digit.

# 5  Which pairs can be solved

             WB   RH   DP   HR   SV   EN   PS   LH   PV
         ┌──────────────────────────────────────────────
      DB │   R    R    R    R    R    R    I    I    R
      WB │        N    S    S    N    I    S    U    S
      RH │             S    S    S    N    S    S    S
      DP │                  I    S    S    S    S    I
      HR │                       S    S    S    S    I
      SV │                            N    S    S    S
      EN │                                 S    U    S
      PS │                                      I    S*
      LH │                                           S

   S   solved
   R   solved after the range check of section 4
   S*  solved when PS is at least PV, else "[ RANGE ERROR ]"
   I   "INFEASIBLE PAIR : no unique solution"
   N   "not possible to find remaining properties starting with these two"
   U   "NOT SET UP YET"

  32 of the 45 pairs can be solved.  At a known pressure moist air has two
  degrees of freedom, so a pair fixes the state only if its two properties
  are independent:
  - PS depends on the dry-bulb temperature alone and LH on one temperature
    alone.  DB-PS, DB-LH and PS-LH give no more than a temperature and say
    nothing of the moisture in the air.
  - DP, HR and PV each measure the moisture alone: at a given pressure any
    one of them fixes the other two.  DP-HR, DP-PV and HR-PV state the
    moisture twice and leave the temperature open.
  - Lines of constant wet-bulb temperature run almost parallel to lines of
    constant enthalpy (adiabatic saturation changes EN very little), so
    WB-EN does not fix a point.
  The pairs marked N and U are independent, but the calculator has no
  method to solve them: enter the state through another pair.

  The Table command shows this information as a reference screen.  That
  screen marks WB-LH, EN-LH and PS-LH as possible (P); Run answers them as
  the table above says.

# 6  Atmospheric pressure and altitude

  The relations between the properties depend on the total pressure of
  the air; PS and LH do not, and neither does the wet bulb that the
  calculator takes from its correlation (see the end of this section).
  AtmP shows the standard pressure at five altitudes, in the current
  units, and asks "Enter new value =":

      Altitude        English        SI
       -500 m      15.588 psi    107.478 kPa
          0 m      14.696 psi    101.325 kPa
        500 m      13.845 psi     95.461 kPa
       1000 m      13.035 psi     89.874 kPa
       2000 m      11.529 psi     79.495 kPa

  Type the pressure in psi (English units) or kPa (SI units) and press
  Enter; Enter alone keeps the present value.  For other altitudes z in
  metres the standard atmosphere gives
      p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa.

  - The value is not checked: type a positive absolute pressure.
  - The values on the panel are not recomputed.  The new pressure applies
    from the next Run: enter the pair again to see its effect.
  - The pressure is kept in psia.  In SI the panel shows it with the
    calculator's factor 6896.552 Pa/psi, so 1 atm (14.696 psia) reads
    101.352 kPa, and 101.325 kPa typed in SI is kept as 14.692 psia.
  - New sets the pressure back to 14.696 psia.
  - The report file and the printout do not record the pressure.
  - The chart of section 8 is always drawn for 101 kPa.

  The wet bulb does not follow the pressure.  For every pair without WB
  the calculator takes WB from a correlation of DB and DP fitted at 1 atm,
  which ignores the pressure.  Against the ASHRAE Handbook formulation it
  reads, on average over the grid of section 13,
      altitude   WB above the ASHRAE value
          0 m    0.04 K  (0.08 °F)
       1000 m    0.36 K  (0.65 °F)
       2000 m    0.68 K  (1.23 °F)
  and DB entered with that WB does not give back the RH: at 2000 m,
  DB 77 °F with RH 50 % shows WB 64.254 °F, and DB 77 °F with WB 64.254 °F
  gives RH 53.394 %.  With DP given, PV, HR and RH come from that wet bulb
  too: at 2000 m, DB 77 °F with DP 50 °F shows PV 0.198 psi, where a dew
  point of 50 °F means 0.178 psi.  Above sea level give WB when you have
  it, or DB with RH, HR or PV, and read a computed WB with this in mind.

# 7  The report file HYGROMAP.RPT and printing

  Sv appends the current state to the file HYGROMAP.RPT in the current
  directory; the first Sv creates it.  Each entry reads
----- Date/Time = 03-14-1994/09:30:05 ----------------------------------

      the ten properties in the current units

      the ten properties in the other unit system

  with one empty line after the header and two after each block, so every
  entry holds the state in English and in SI units.  A property line reads
      Dry-bulb Temp.     (DB)   =        80.000    °F
  The date is month-day-year and the time is on the 24-hour clock.  The
  file is plain text with CR LF line ends, closed by a character 26
  (Ctrl-Z).  Entries are only ever added: to start a new report, delete or
  rename the file from the Dos command.  Sv writes its entry to the file
  HYGtmp.1 first and deletes that file when the entry is appended.

  Ls shows HYGROMAP.RPT in the file viewer; Q leaves it.

  Prt prints the same two blocks, after two lines that name the pair given
  at the last Run, for example
     Given  Dry-bulb Temp.     (DB)
     Given  Relative Humidity  (RH)
  Before the first Run these two lines name nothing.  Switch the printer
  on before you choose Prt.  No form feed follows the printout.

  A Run left with Q before its pair is solved leaves the values typed
  beside those of the state before, which is no state: Sv and Prt then
  answer "unsolved panel: Run or New" on row 20 until a pair is solved or
  New is chosen.

  The file records neither the atmospheric pressure nor the given pair,
  and the printout does not record the pressure: note them yourself.

# 8  The psychrometric chart (SI units)

  Chart draws a psychrometric chart on the graphics screen and marks the
  current state on it.  It works in SI units only; in English units the
  calculator answers "For SI unit only, Press <Enter> to continue".  Press
  any key, switch to SI with Unit and choose Chart again.

  The chart is drawn for a total pressure of 101 kPa, whatever the pressure
  set with AtmP.  It shows
    - dry-bulb temperature from 0 to 50 °C across and humidity ratio from 0
      to 30 g water per kg dry air upwards, with its scale at the right;
    - the saturation curve (100 % RH) up to 32 °C, marked with the
      temperatures 5 to 30 °C, and the curves of 10, 30, 50, 70 and 90 % RH;
    - vertical lines of constant dry-bulb temperature every 5 °C;
    - lines of constant wet-bulb temperature from the saturation curve at
      5, 10, 15, 20, 25 and 30 °C;
    - horizontal lines of constant humidity ratio every 5 g/kg.
  The current state is a small circle with a line down to the temperature
  scale and one across to the humidity scale.  Its height comes from DB and
  WB through the chart's own relative-humidity fit at 101 kPa, so it can
  differ a little from the HR on the panel; the fit needs DB above 0 °C.
  The ten values are listed at the top left, HR in g/kg.

  Press any key to return (the chart names Esc; any key will do).  The
  menu bar then highlights Unit.

# 9  Limits of the calculation

  - The relations are set up for dry-bulb temperatures from 0 °F to 500 °F
    (-17.8 °C to 260 °C) and dew points from 0 °F to 105 °F (-17.8 °C to
    40.6 °C).  Beyond these ranges the results are not reliable.
  - The wet-bulb correlation takes a dew point below 0 °F as 0 °F.  A DP
    below 0 °F given with a property other than DB is computed as 0 °F,
    though shown as typed; states solved through the correlation show a
    DP of 0 °F where the true dew point is lower.
  - The latent heat is taken at 0 °F for any lower temperature and at
    500 °F for any higher one.
  - DP-PS and EN-PS find DB from PS with a fit valid from 0.09 psia to
    680 psia (about 32.6 °F to 500 °F); a PS outside is taken at the
    nearer end.
  - Above sea level the computed wet bulb reads high (section 6).
  - Section 13 says how far the results lie from the ASHRAE Handbook.

# 10  The chart program

  chart is a separate, older calculator with property routines of its
  own.  It works in English units at 14.696 psia, whatever AtmP says, and
  runs on a scrolling text screen, line by line.  Start it with  chart
  from a terminal or from the Dos command.  Its menu asks for a number and
  Enter:
     1   calculations without graphics: the text calculation
     2   the graphical chart
     3   leave the program

  The text calculation lists its variables by number:
      1  dry bulb, °F                  6  vapour pressure (at DP), psia
      2  wet bulb, °F                  7  enthalpy, BTU/Lb dry air
      3  dew point, °F                 8  humidity ratio, Lb/Lb dry air
      4  saturation pressure at DB    9  volume, ft^3/Lb dry air
      5  saturation pressure at WB   10  relative humidity, a FRACTION
  Type the number of the first variable and Enter, its value and Enter,
  then the same for the second.  Relative humidity is typed as a fraction
  from 0 to 1 (0.5 for 50 %), not in percent; 0 and 1 themselves are
  refused.  The value -9999.0 abandons the pair.  The program then shows
  the eleven values (the pressure included) or its messages, and asks
  whether to continue: Y (a capital) starts a new pair, N returns to the
  menu.  A temperature with its own saturation pressure
  (1 with 4, 2 with 5, 3 with 6), and DP or PV with the humidity ratio,
  cannot be solved.  Every result and message also goes to the record
  file CHARTLIS.LIS; the end of the input (Ctrl-D) ends the program and
  keeps what was written.

  The graphical chart shows dry bulb from 0 to 250 °F across and humidity
  ratio from 0 to 0.15 upwards, the saturation curve and the curves of
  10, 20, 40, 60 and 80 % RH.  Press Enter after the banner.  A cross is
  the cursor; the legend at the right shows eight variables: 1 dry bulb,
  2 wet bulb, 3 dew point, 4 vapour pressure, 5 enthalpy, 6 humidity
  ratio, 7 volume, 8 relative humidity (a fraction).
     arrow keys  move the cursor; it stops, with a beep, at the frame and
                 at the saturation curve
     PgUp PgDn   move along the line of constant wet bulb through the
                 cursor, up and to the left, or down and to the right
     V           the cursor speed: then 1 (16 dots), 2 (8) or 3 (1 dot)
     C           the values at the cursor, in the legend
     G           go to a state: press the number (1 to 8) of the first
                 variable, type its value and Enter, then the same for
                 the second; 0 as a number abandons
     P           define a point: then one key, 1 to 5
     E           erase a point: then one key, 1 to 5
     D           the difference of two points: one key for each
     W           append the values shown last to CHARTOUT.LIS
     End         back to the menu
  P, E, D and the speed menu each take a single key, without Enter; only
  G reads a typed line.  A key that does not fit beeps and the command
  menu comes back.  Each visit to the chart starts with no points.  End
  names the file CHARTOUT.LIS, which holds a heading and up to eight
  value lines for each W.

# 11  Environment variables

  Nothing needs to be set.  These variables choose how the programs meet
  the machine (hygromap, hyglogo, hyghelp and chart read the first six;
  hygro reads none of them):
    HYG_DISPLAY      terminal, window (a window of its own) or headless;
                     by default the terminal when standard input and
                     output are terminals, else headless
    HYG_GRAPHICS     braille, sixel or kitty: how a terminal shows the
                     graphics screens (by default asked of the terminal)
    NO_COLOR         set and not empty: monochrome colours
    HYG_SCREEN       headless: the file that snapshots are appended to
    HYG_SCREEN_ATTRS 1: text snapshots add the attribute of every cell
    HYG_CLOCK        YYYY-MM-DDTHH:MM:SS: a fixed date and time
    HYG_PRINTER      a file that Prt appends its lines to (else lp, lpr)
    HYG_SHELL_LOG    a file that gets every command line HYGROMAP runs
    PAGER            the viewer of Ls (else less, else a built-in one)
    SHELL            the shell that Dos starts (else /bin/sh)
    TMPDIR           where Ls and Dos keep their temporary files (else /tmp)
  Headless, the keys are read from standard input as a key script; every
  program answers --help with its keys, files and variables.

# 12  Files

  Every file is written in the current directory: the directory the
  program was started in (./run.sh starts the calculator in the one it
  was called from).
    HYGROMAP.RPT   the calculator's report: Sv appends, Ls shows it.  On
                   disk its name is hygromap.rpt.  Sv first writes each
                   entry to a temporary file, removed once it is appended.
    CHARTLIS.LIS   the record of chart's text calculation, written anew
                   each time the text calculation is chosen
    CHARTOUT.LIS   the values that W writes in chart's graphical chart,
                   written anew each time the chart is entered
  Prt sends its lines to the printer (lp or lpr) or to the file named by
  HYG_PRINTER.  The programs read no file of settings.

# 13  Precision: the equations and the ASHRAE Handbook

  The calculator and the chart program each have equations of their own.
  Here is how far their results lie from the ASHRAE Handbook formulation
  (Hyland-Wexler saturation pressure over water and ice, the ideal-gas
  relations, a wet bulb below freezing by the ice form: hygro's), for
  air given by DB and RH at 14.696 psia, over DB 32 °F to 122 °F in steps
  of 2 °F and RH 5 % to 95 % in steps of 5 % (874 states).  "Typical" is
  the median of the absolute deviations, "largest" their maximum; HR in
  percent of the Handbook's HR.

                      calculator           chart program
                      typical   largest    typical   largest
  WB, °F              0.07      2.66       0.02      0.30
  DP, °F              0.02     25.75       0.03      0.24
  HR, % of HR         0.09      0.16       0.21      0.59
  EN, BTU/Lb         0.025     0.598      0.024     0.490

  The calculator's largest deviations lie near and below 32 °F: its DP
  is 0 °F for every dew point below 0 °F (the largest DP deviation,
  at DB 32 °F, RH 5 %), its dew-point fits jump at 0.0886 psia (a dew
  point near 32 °F), and its wet-bulb correlation changes its set of
  coefficients there (the largest WB deviation, at DB 36 °F, RH 85 %).
  Away from 32 °F trust WB and DP to about 0.1 °F, HR to 0.2 % and EN
  to 0.05 BTU/Lb; the latent heat and the SI factors of section 3 add
  their own small offsets.  Above sea level see section 6.

  build-test/tests/ashrae_deviation measures this table again.

  The reference itself is hygro's modern engine, ashrae, the default of
  hygro, of the library libhygromap and of the Python module: the ideal-gas
  relations of the ASHRAE Handbook - Fundamentals (2017), chapter 1, in
  double precision, in SI or IP units.  Hyland-Wexler saturation pressure
  over ice from -100 °C to the triple point (0.01 °C) and over water from
  there to 200 °C; W = 0.621945 pv/(p - pv); enthalpy and specific volume
  as the chapter gives them; the thermodynamic wet bulb from the
  psychrometer equation (its water form at or above freezing, its ice form
  below); the dew point, a frost point below the triple point, by
  inverting the saturation pressure.  It solves any two of DB WB RH DP HR
  SV EN PS PV and of specific humidity, absolute humidity, moist-air
  density, degree of saturation and vapour-pressure deficit, from 5 kPa to
  2 MPa, DB -100 °C to 200 °C, converged to 1E-10.  What the ideal-gas form
  leaves out: the enhancement factor of real air, about 0.4 % in HR at
  1 atm, and the compressibility of the mixture.  The calculator's and the
  chart program's engines stay, by name, for their screens and reports;
  everything else in this manual describes the calculator.
)";

}  // namespace

// The view points into kManual, which exists for the whole run, so it may be kept without a copy.
// It holds code page 437 bytes with the "# " markers still in place: ParseManual takes those off,
// and output meant for a UTF-8 reader has to be converted first.
std::string_view ManualText() { return kManual.View(); }

}  // namespace hyghelp
