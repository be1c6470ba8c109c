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

SOURCES = pathlib.Path(__file__).parents[2] / "python"
STUBS = SOURCES / "vok16w" / "__init__.pyi"


def stub_names():
    tree = ast.parse(STUBS.read_text())
    names = set()
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
        elif isinstance(node, ast.Assign):  # a type alias
            names.update(t.id for t in node.targets)
    return names


def test_the_stubs_name_what_the_module_holds():
    public = {n for n in dir(vok16w) if not n.startswith("_")}
    assert {n for n in stub_names() if not n.startswith("_")} == public
    assert vok16w.Dates is not None and vok16w.DateColumns._fields[0] == "year"


def run_python(*args, **kw):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True, **kw)


def test_stubtest_finds_the_stubs_true_to_the_module():
    pytest.importorskip("mypy.stubtest")
    run = run_python("-m", "mypy.stubtest", "vok16w", "--allowlist",
                     str(SOURCES / "stubtest-allowlist.txt"))
    assert run.returncode == 0, run.stdout + run.stderr


def test_mypy_reads_the_package_stubs_for_a_user_program(tmp_path):
    pytest.importorskip("mypy")
    user = tmp_path / "user.py"
    user.write_text("import vok16w\n"
                    "n: int = vok16w.Vok_BusDays(71268, 71275)\n"
                    "s: str = vok16w.VOK_FmatDate(1, 71268)\n"
                    "bad: str = vok16w.Vok_BusDays(71268)\n")
    run = run_python("-m", "mypy", "--no-incremental", "--cache-dir", str(tmp_path / "cache"),
                     str(user), cwd=tmp_path)
    # Found through py.typed: the one fault is the one planted, and no "missing stub" note.
    assert 'user.py:4: error: Incompatible types in assignment' in run.stdout, run.stdout
    assert "Found 1 error" in run.stdout and "import-untyped" not in run.stdout


def test_the_version_and_the_metadata_agree():
    import importlib.metadata
    assert vok16w.__version__ == importlib.metadata.version("vok16w")
    assert importlib.metadata.metadata("vok16w")["Name"] == "vok16w"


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
    package = site / "vok16w"
    assert (package / "__init__.pyi").is_file() and (package / "py.typed").is_file()
    env = dict(os.environ, PYTHONPATH=str(site))
    found = subprocess.run(
        [sys.executable, "-c", "import vok16w, importlib.metadata as m; "
         "print(vok16w.__file__, vok16w.VOK_JulDate(71268), m.version('vok16w'))"],
        check=True, capture_output=True, text=True, env=env, cwd=tmp_path).stdout.split()
    assert pathlib.Path(found[0]).parent == package and found[1] == "96.043"
    assert found[2] == vok16w.__version__
