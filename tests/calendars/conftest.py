"""A tally of the days compared with the peers, shown at the end of the run."""

import collections

import pytest

compared = collections.Counter()


@pytest.fixture
def tally():
    """tally(kind, n): counts n cases compared against a peer."""
    return lambda kind, n: compared.update({kind: int(n)})


def pytest_terminal_summary(terminalreporter):
    if compared:
        terminalreporter.section("cases compared")
        for kind, n in sorted(compared.items()):
            terminalreporter.write_line(f"{kind}: {n}")
