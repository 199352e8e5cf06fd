#pragma once

// Disk descriptions of the simulated Mac: built from the machine state, compared between two
// states and matched against match dictionaries.

#include <DiskArbitration/DiskArbitration.h>

#include "cf/CFPtr.h"
#include "sim/SimState.h"

#include <QString>
#include <map>

namespace bmda {

using Description = bmcf::CFPtr<CFDictionaryRef>;

// DiskArbitration's order of BSD names: by disk number, a whole disk before its partitions,
// partitions by number ("disk2" < "disk2s1" < "disk2s10" < "disk10").
struct BsdOrder
{
    bool operator()(const QString &a, const QString &b) const;
};
using Snapshot = std::map<QString, Description, BsdOrder>;

Description describe(const Sim::State &state, const Sim::Disk &disk);
Snapshot snapshot(const Sim::State &state);

// The keys added, removed or changed between two descriptions; empty when they are equal.
bmcf::CFPtr<CFArrayRef> changedKeys(CFDictionaryRef before, CFDictionaryRef after);

// Whether the description holds every key of match with an equal value (NULL matches all).
bool matches(CFDictionaryRef description, CFDictionaryRef match);

// Whether any of the changed keys is in watch (NULL watches every key).
bool watched(CFArrayRef changed, CFArrayRef watch);

} // namespace bmda
