"""Shared set-up of the module's tests: the random data they compare on, and a tally of the
cases compared with numpy and pandas, shown at the end of the run."""

import collections
import zlib

import numpy as np
import pytest

# Days since 1970 of 1 January 1 and 31 December 9999: the calendars' range.
FIRST_DAY = -719162
LAST_DAY = 2932896

compared = collections.Counter()


def seed_of(module, name):
    """The seed of a test: its file's name and its own (with its parameters), never the
    path pytest reaches it by, so every build folder and every working folder sees the same
    cases."""
    return zlib.crc32(f"{module}::{name}".encode())


@pytest.fixture
def rng(request):
    """A generator seeded by the test's name: each test sees the same data on every run."""
    return np.random.default_rng(seed_of(request.node.path.stem, request.node.name))


@pytest.fixture
def tally():
    """tally(kind, n): counts n cases compared against a peer."""
    return lambda kind, n: compared.update({kind: int(n)})


def pytest_terminal_summary(terminalreporter):
    if compared:
        terminalreporter.section("cases compared")
        for kind, n in sorted(compared.items()):
            terminalreporter.write_line(f"{kind}: {n}")
