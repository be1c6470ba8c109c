"""The tests' own random data: the same in every build folder, and its windows never empty."""

import pathlib
import subprocess
import sys

import pytest

from conftest import FIRST_DAY, LAST_DAY
from test_busdays_numpy import random_window


class Extreme:
    """A generator that always draws the lowest or the highest value it may."""

    def __init__(self, highest):
        self.highest = highest

    def integers(self, low, high):
        return high - 1 if self.highest else low


@pytest.mark.parametrize("highest", [False, True])
@pytest.mark.parametrize("margin", [0, 40_000])
def test_a_window_stays_inside_its_margins_at_either_extreme(highest, margin):
    lo, hi = random_window(Extreme(highest), margin=margin)
    assert FIRST_DAY + margin <= lo < hi <= LAST_DAY - margin


def test_draw(rng):
    print("draw", rng.integers(0, 2**62))


def test_the_data_is_the_same_from_any_working_folder(tmp_path):
    """pytest's node id holds the path it reached the test by; the seed must not."""
    here = pathlib.Path(__file__)
    draws = []
    for cwd, target in [(here.parent, here.name), (tmp_path, str(here)),
                        (here.parents[2], str(here.relative_to(here.parents[2])))]:
        run = subprocess.run([sys.executable, "-m", "pytest", "-q", "-s", "-p", "no:cacheprovider",
                              f"{target}::test_draw"], cwd=cwd, capture_output=True, text=True,
                             check=True)
        draws.append([line for line in run.stdout.splitlines() if "draw" in line])
    assert len(draws[0]) == 1 and draws.count(draws[0]) == 3, draws
