"""The module as a package delivers it: stubs that match it, help that explains it, and an
install where Debian's python3 finds it."""

import ast
import doctest
import inspect
import os
import pathlib
import subprocess
import sys

import numpy
import pytest

import vok16w

STUBS = pathlib.Path(__file__).parents[2] / "python" / "vok16w.pyi"


def stub_names():
    tree = ast.parse(STUBS.read_text())
    names = set()
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
    return names


def test_the_stubs_name_what_the_module_holds():
    public = {n for n in dir(vok16w) if not n.startswith("_")}
    # DateColumns names the type of decompose_dates' result, made when first needed.
    assert stub_names() - {"DateColumns"} == public


@pytest.mark.parametrize("routine, signature", [
    ("busday_count", "busday_count(begindates: object, enddates: object, "
                     "weekmask: object = '1111100', holidays: object = None, "
                     "busdaycal: object = None, out: object = None)"),
    ("busday_offset", "roll: object = 'raise'"),
    ("VOK_FmatDate", "VOK_FmatDate(Form: int = 1, DateIn: Optional[int | datetime.date] = None)"),
])
def test_help_shows_the_signature(routine, signature):
    assert signature in inspect.getdoc(getattr(vok16w, routine))


def test_the_examples_in_the_help_hold():
    results = doctest.testmod(vok16w, extraglobs={"vok16w": vok16w, "numpy": numpy})
    assert results.attempted >= 3 and results.failed == 0


@pytest.mark.skipif("VOK16W_BUILD_DIR" not in os.environ, reason="needs the build folder")
def test_install_puts_the_module_where_debian_python_looks(tmp_path):
    subprocess.run(["cmake", "--install", os.environ["VOK16W_BUILD_DIR"], "--prefix",
                    str(tmp_path)], check=True, capture_output=True)
    site = tmp_path / "lib" / "python3" / "dist-packages"
    assert (site / "vok16w.pyi").is_file()
    env = dict(os.environ, PYTHONPATH=str(site))
    found = subprocess.run(
        [sys.executable, "-c", "import vok16w; print(vok16w.__file__, vok16w.VOK_JulDate(71268))"],
        check=True, capture_output=True, text=True, env=env, cwd=tmp_path).stdout.split()
    assert pathlib.Path(found[0]).parent == site and found[1] == "96.043"
