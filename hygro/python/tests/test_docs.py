"""help() and the type stubs name every property of both engines with its units, as the
library lists them."""
import ast
import os

import hygromap

STUBS = os.path.join(os.path.dirname(hygromap.__file__), "__init__.pyi")


def test_help_of_state_lists_every_property_with_its_units_in_both_systems():
    lines = [line.split() for line in hygromap.state.__doc__.splitlines()]
    for engine in ("calculator", "chart"):
        for name, description, english, si in hygromap.properties(engine):
            row = " ".join([name, description, english or "-", si]).split()
            assert row in lines, f"{engine} {name}"


def test_help_of_state_says_the_calculators_wet_bulb_ignores_the_pressure():
    doc = " ".join(hygromap.state.__doc__.split())
    assert "calculator's wet bulb ignores it (see below)" in doc, "at patm"
    assert ("The calculator's wet bulb ignores the pressure: for every pair without WB it comes from a fit of DB "
            "and DP at 1 atm") in doc


def stub_class(name):
    tree = ast.parse(open(STUBS, encoding="utf-8").read())
    return next(node for node in tree.body if isinstance(node, ast.ClassDef) and node.name == name).body


def attribute_docstrings(class_name):
    """The attributes of a class of the stubs with the docstring that follows each."""
    body = stub_class(class_name)
    return {node.target.id: following.value.value for node, following in zip(body, body[1:])
            if isinstance(node, ast.AnnAssign) and isinstance(following, ast.Expr)}


def test_the_stubs_give_every_property_its_units():
    documented = attribute_docstrings("State")
    for engine in ("calculator", "chart"):
        for name, description, english, si in hygromap.properties(engine):
            assert name in documented, name
            units = documented[name].split(": ", 1)[1]
            assert english in units and si in units, f"{engine} {name}: {documented[name]}"
    assert documented["RH"].endswith("(chart engine: a fraction, no unit)")
    arrays = {node.target.id for node in stub_class("States") if isinstance(node, ast.AnnAssign)}
    assert set(documented) <= arrays, "States has every property of State, as arrays"
