"""The VOK toolbox from Python.

The toolbox's routines under their own names (VOK_FmatDate, Vok_BusDays, ...), each taking a
date as a StandardDate number (12 February 1996 is 71268), a datetime.date or a
numpy.datetime64; and numpy's business-day routines (busday_count, busday_offset, is_busday)
with numpy's signatures over the toolbox's calendars (Calendar), which take numpy arrays,
pandas Series and indexes as well, and release the GIL while they work.

>>> vok16w.VOK_FmatDate(1, 71268)
'Monday February 12, 1996'
"""

from . import _vok16w
from ._vok16w import *  # noqa: F401,F403
from ._vok16w import DateColumns, __version__  # noqa: F401

# What the extension defines is this package's: pickles, reprs and help name vok16w.X.
for _name in dir(_vok16w):
    if not _name.startswith("_"):
        try:
            getattr(_vok16w, _name).__module__ = __name__
        except (AttributeError, TypeError):
            pass
del _name


_ALIASES = ("DateIn", "Dates", "WeekMask", "Weekend", "BusdayCal")


def _alias(name):
    import datetime
    from typing import Any, Sequence, Union

    import numpy as np
    import numpy.typing as npt

    return {
        "DateIn": Union[int, datetime.date, np.datetime64],
        "Dates": Union[npt.ArrayLike, datetime.date, str],
        "WeekMask": Union[str, bytes, Sequence[int], npt.NDArray[Any]],
        "Weekend": Union[int, str],
        "BusdayCal": Union[Calendar, np.busdaycalendar],  # noqa: F405
    }[name]


def __getattr__(name):
    # The shared result fields are read when asked for; the type aliases of the stubs are
    # made when first used, so that the toolbox's own routines need no numpy.
    if name in _ALIASES:
        globals()[name] = _alias(name)
        return globals()[name]
    return _vok16w.__getattr__(name)


def __dir__():
    return sorted(set(globals()) | set(_vok16w.__dir__()) | set(_ALIASES))
