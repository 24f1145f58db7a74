# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The monkeys' dice, on the desktop and on the page."""


class Dice:
    """The random numbers of one event. Every event draws as many from the seed, used or not,
    so that the events stay those of the seed whatever the program's timing does to the
    branches taken (error boxes, sizes of the window)."""

    COUNT = 12

    def __init__(self, source):
        self.numbers = iter([source.random() for _ in range(self.COUNT)])

    def random(self):
        return next(self.numbers)

    def uniform(self, low, high):
        return low + self.random() * (high - low)

    def randrange(self, start, stop):
        return start + int(self.random() * (stop - start))

    def randint(self, low, high):
        return self.randrange(low, high + 1)

    def choice(self, sequence):
        return sequence[self.randrange(0, len(sequence))]
