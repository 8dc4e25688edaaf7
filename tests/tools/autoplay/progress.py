"""The game's progression rules, recomputed from its configuration assets, to check what the scripted
player (evo_autoplay) reports and what the store holds.

A state is the stored progress: region, region level (index), the level shown, the DNA total, the
lobby bar's step and the region whose table the bar uses. Two steps change it after a round:
- the round's reward (the DNA added to the total; the region level raised while the remainder reaches
  the threshold of the current region level; past a region's last level the next region, past the
  last region Green again with the total cleared);
- the lobby's reward effect when the round brought DNA (a total that reaches the bar step's threshold
  takes it off, advances the step, wrapping from 7 to 0, and remembers the current region; with DNA
  left over at a region's first level the bar starts again at step 0).
Each step is also given as the store writes it makes, in order, so that a test can list every state
a process killed between two writes may leave.
"""
import json
import re
from dataclasses import dataclass, replace
from pathlib import Path

REGIONS = ["Green", "Sahara"]
LAST_BAR_STEP = 7
REGION_KEY = "\u0421urrentRegionKey"
REGION_LEVEL_KEY = "\u0421urrentRegionLevelKey"

ROUND_LINE = re.compile(
    r"^round (\d+): (\w+) level (\d+), (won|lost), DNA (-?\d+), form (\d+); "
    r"after: level (\d+), (\w+) level (\d+), DNA total (-?\d+), bar (\d+)$")
LOBBY_LINE = re.compile(r"^autoplay: in the lobby: (\w+) level (\d+), level (\d+), DNA total (-?\d+), bar (\d+)$")


@dataclass(frozen=True)
class State:
    region: str = "Green"
    region_level: int = 0
    level: int = 0
    total: int = 0
    bar: int = 0
    bar_region: str = "Green"

    def shown(self):
        """As a round line's "after:" part shows it."""
        return (self.level, self.region, self.region_level, self.total, self.bar)


class ContentError(Exception):
    """The tables lack a threshold the game would need (the game logs an error there)."""


class Tables:
    def __init__(self, assets):
        configs = Path(assets) / "Resources" / "Configs"
        dna = json.loads((configs / "DnaConfig.asset.json").read_text())
        levels = json.loads((configs / "LevelsConfig.asset.json").read_text())
        self.dna = {e["key"]: e["value"]["dNAs"] for e in dna["dnaForEvolution"]}
        self.levels = {e["key"]: len(e["value"]["levels"]) for e in levels["Levels"]}

    def threshold(self, region, index):
        table = self.dna.get(region, [])
        if not 0 <= index < len(table) or table[index] <= 0:
            raise ContentError(f"no DNA threshold {index} for {region}")
        return table[index]


def reward_writes(tables, s, dna):
    """The store writes of the round's reward, in order, as (key, value), and the state after it."""
    writes = []
    total = s.total + dna
    writes.append(("CollectedDna", total))
    region, region_level = s.region, s.region_level
    remaining = total
    while True:
        threshold = tables.threshold(region, region_level)
        if remaining < threshold:
            break
        region_level += 1
        writes.append((REGION_LEVEL_KEY, region_level))
        if region_level >= tables.levels[region]:
            index = REGIONS.index(region) + 1
            if index >= len(REGIONS):
                index = 0
                total = 0
                writes.append(("CollectedDna", 0))
            region = REGIONS[index]
            writes.append((REGION_KEY, index))
            region_level = 0
            writes.append((REGION_LEVEL_KEY, 0))
        remaining -= threshold
    level = s.level
    if region_level != s.level:
        level = region_level
        writes.append(("Level", level))
    return writes, replace(s, region=region, region_level=region_level, level=level, total=total)


def lobby_writes(tables, s, dna):
    """The store writes of the lobby's reward effect after a round that brought `dna`, and the state."""
    if dna <= 0:
        return [], s
    target = tables.threshold(s.bar_region, s.bar)
    if s.total > target:
        if s.bar + 1 > LAST_BAR_STEP:
            tables.threshold(s.region, 0)
        else:
            tables.threshold(s.bar_region, s.bar + 1)
    if s.total < target:
        return [], s
    total = s.total - target
    bar = 0 if s.bar + 1 > LAST_BAR_STEP else s.bar + 1
    writes = [("CollectedDna", total), ("DnaBarDinoLvl", bar), ("RegionInPreviousRoundKey", REGIONS.index(s.region))]
    if total > 0 and s.region_level == 0 and bar != 0:
        bar = 0
        writes.append(("DnaBarDinoLvl", 0))
    return writes, replace(s, total=total, bar=bar, bar_region=s.region)


def after_round(tables, s, dna):
    _, s = reward_writes(tables, s, dna)
    _, s = lobby_writes(tables, s, dna)
    return s


def apply(stored, writes):
    stored = dict(stored)
    for key, value in writes:
        stored[key] = value
    return stored


def as_store(s):
    """The progress keys of the store for a state."""
    return {
        "CollectedDna": s.total,
        "DnaBarDinoLvl": s.bar,
        "Level": s.level,
        REGION_KEY: REGIONS.index(s.region),
        REGION_LEVEL_KEY: s.region_level,
        "RegionInPreviousRoundKey": REGIONS.index(s.bar_region),
    }


def parse_round(line):
    m = ROUND_LINE.match(line)
    if not m:
        return None
    g = m.groups()
    return {
        "number": int(g[0]), "region": g[1], "region_level": int(g[2]) - 1, "won": g[3] == "won",
        "dna": int(g[4]), "form": int(g[5]),
        "after": (int(g[6]) - 1, g[7], int(g[8]) - 1, int(g[9]), int(g[10])),
    }


def parse_lobby(line):
    """The lobby line's state as (level, region, region level, total, bar), the order of State.shown."""
    m = LOBBY_LINE.match(line)
    if not m:
        return None
    region, region_level, level, total, bar = m.groups()
    return (int(level) - 1, region, int(region_level) - 1, int(total), int(bar))


def read_store(path):
    """Every row of the store as {key: (type, value)}; raises when the file is not a sound database."""
    import sqlite3
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        check = con.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            raise sqlite3.DatabaseError(f"integrity check: {check}")
        return {k: (t, v) for k, t, v in con.execute("SELECT key, type, value FROM entries")}
    finally:
        con.close()


def progress_keys(store):
    """The progress keys of a read store with the defaults the game reads for absent ones."""
    keys = as_store(State())
    for key in keys:
        if key in store:
            keys[key] = store[key][1]
    return keys
