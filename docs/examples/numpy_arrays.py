"""numpy arrays in, numpy arrays out: the toolbox's business days over whole columns of dates,
with numpy's own signatures, checked against numpy over the same calendar."""

import numpy as np
import vok16w

us = vok16w.Calendar.us_federal()
# Every first of the month in 2024, and the business days from each to the next.
starts = np.arange("2024-01", "2025-01", dtype="datetime64[M]").astype("datetime64[D]")
ends = starts + np.array([31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31], dtype="timedelta64[D]")
counts = vok16w.busday_count(starts, ends, busdaycal=us)
print("business days per month of 2024:", counts.tolist())

# numpy answers the same with the calendar's holidays as its own busdaycalendar.
plain = np.busdaycalendar(weekmask="1111100", holidays=us.holidays)
assert (counts == np.busday_count(starts, ends, busdaycal=plain)).all()

# Pay days: the last business day of each month, rolling back from the month's end.
pay = vok16w.busday_offset(ends - np.timedelta64(1, "D"), 0, roll="backward", busdaycal=us)
print("pay days:", ", ".join(str(d)[5:] for d in pay))
