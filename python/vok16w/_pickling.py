"""The rules a calendar was made from, kept beside it so that it pickles by its parts."""


def install(ext):
    Calendar = ext.Calendar
    init, us_federal, target = Calendar.__init__, Calendar.us_federal, Calendar.target

    def __init__(self, weekmask="1111100", holidays=None, rules=()):
        rules = list(rules)
        init(self, weekmask, holidays, rules)
        self._rules = rules

    def made_of(make, rules):
        def factory():
            calendar = make()
            calendar._rules = rules()
            return calendar
        factory.__name__ = make.__name__
        factory.__qualname__ = "Calendar." + make.__name__
        factory.__doc__ = make.__doc__
        return staticmethod(factory)

    __init__.__doc__ = init.__doc__
    Calendar.__init__ = __init__
    Calendar.us_federal = made_of(us_federal, ext.us_federal_rules)
    Calendar.target = made_of(target, ext.target_rules)
