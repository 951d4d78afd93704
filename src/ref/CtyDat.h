// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

// The Country Files list cty.dat (AD1C, big-cty format): entities, each with
// a header line "name: CQ: ITU: continent: lat: lon: UTC offset: primary
// prefix:" and a comma-separated list of prefixes and "=" exact calls that
// ends with ";". Items may carry overrides: (CQ) [ITU] <lat/lon> {continent}
// ~offset~; only the continent override matters here.
class CtyDat {
public:
    struct Entity {
        std::string name;
        std::string continent;
        std::string primary; // as written, "*" of WAE-only entities included
        int cq = 0;
        bool wae = false; // counts for WAE only: folds into its DXCC entity
        int dxcc = -1;    // the DXCC entity it counts for (itself unless wae)
    };
    // Where a prefix or an exact call leads.
    struct Target {
        int entity = -1;
        std::string continent;
    };

    // Reads the text of a cty.dat. false with a reason in `error` when the
    // text is not of that format.
    bool Parse(const std::string& text, std::string& error);

    // Entity code written into ARRL.DX: the primary prefix of the DXCC
    // entity, upper case, without the "*" of WAE entities (K, KH6, 3D2/C).
    std::string Code(int entity) const;

    // cty.dat's own resolution: the exact call, otherwise the longest
    // prefix of the call. nullptr when neither gives anything.
    const Target* Resolve(const std::string& call) const;
    // The longest prefix only.
    const Target* ResolvePrefix(const std::string& call) const;

    std::vector<Entity> entities;
    std::map<std::string, Target> prefixes;
    std::map<std::string, Target> exactCalls;
    // Items left out because they hold characters that ARRL.DX patterns
    // would read as wildcards, separators or ranges.
    int skipped = 0;

private:
    void FoldWae();
};
