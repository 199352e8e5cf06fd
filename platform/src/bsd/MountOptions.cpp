// getmntopts and its companions: "-o" words against an option table.
#include <mac/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The parse result behind the handle that getmntopts returns. It holds its own copies of the
// words, so the caller's option string need not outlive it, and it lives until freemntopts.
struct mntoptparse
{
    struct Word
    {
        std::string name;
        std::string value; // after "=", empty for a bare word
        bool hasValue = false;
    };
    std::vector<Word> words;
};

extern "C" {

int getmnt_silent = 0;

namespace {

// Exact, case-sensitive match. The first entry wins, and the table must end with an entry whose
// m_option is null, since nothing else stops the loop.
const mntopt *lookup(const mntopt *table, const std::string &name)
{
    for (const mntopt *m = table; m && m->m_option; ++m) {
        if (name == m->m_option)
            return m;
    }
    return nullptr;
}

// A flag edit held back until the whole list has been accepted.
struct Change
{
    int *target;
    int flag;
    bool set;
};

} // namespace

mntoptparse_t getmntopts(const char *options, const struct mntopt *m0, int *flagp, int *altflagp)
{
    if (!options || !m0 || !flagp) {
        errno = EINVAL;
        return nullptr;
    }
    auto *parse = new (std::nothrow) mntoptparse;
    if (!parse) {
        errno = ENOMEM;
        return nullptr;
    }
    // Every word is checked before any flag changes, so a bad list leaves the flags as they were.
    std::vector<Change> changes;
    const std::string text(options);
    size_t start = 0;
    // The bound is inclusive so that an empty tail still ends cleanly: for "ro," the second pass
    // starts at 3, finds an empty word and skips it.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        mntoptparse::Word parsed;
        const size_t eq = word.find('=');
        parsed.name = word.substr(0, eq);
        if (eq != std::string::npos) {
            parsed.value = word.substr(eq + 1);
            parsed.hasValue = true;
        }
        bool negative = false;
        const mntopt *m = nullptr;
        // "nosuid" is first tried as the negation of "suid", and only then as an entry spelled
        // "nosuid". A bare "no" is too short to negate anything.
        if (parsed.name.size() > 2 && parsed.name.compare(0, 2, "no") == 0) {
            m = lookup(m0, parsed.name.substr(2));
            negative = m != nullptr;
        }
        if (!m)
            m = lookup(m0, parsed.name);
        if (!m) {
            if (!getmnt_silent)
                std::fprintf(stderr, "-o %s: option not supported\n", word.c_str());
            delete parse;
            errno = EINVAL;
            return nullptr;
        }
        // With a null altflagp the word is still accepted and recorded, but changes no flag.
        int *target = m->m_altloc ? altflagp : flagp;
        // Sets the flag when negation and m_inverse agree: with an inverse entry "exec", "noexec"
        // sets the flag and "exec" clears it.
        if (target && m->m_flag)
            changes.push_back({target, m->m_flag, negative == bool(m->m_inverse)});
        parse->words.push_back(parsed);
    }
    // Edits run in list order, so the last word on a flag wins.
    for (const Change &c : changes) {
        if (c.set)
            *c.target |= c.flag;
        else
            *c.target &= ~c.flag;
    }
    return parse;
}

// Looks words up as written, including any "no" prefix; the first match wins. A bare word gives
// "", not null. The pointer is into mp and dies with it.
const char *getmntoptstr(mntoptparse_t mp, const char *opt)
{
    if (!mp || !opt)
        return nullptr;
    for (const auto &w : mp->words) {
        if (w.name == opt)
            return w.value.c_str();
    }
    return nullptr;
}

// Base 0 lets strtol read "0x10" as 16 and "010" as 8. As -1 can also be a real value, errno tells
// them apart: it is 0 after success.
long getmntoptnum(mntoptparse_t mp, const char *opt)
{
    const char *text = getmntoptstr(mp, opt);
    if (!text || !*text) {
        errno = EINVAL;
        return -1;
    }
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 0);
    if (errno || *end) {
        errno = errno ? errno : EINVAL;
        return -1;
    }
    return value;
}

void freemntopts(mntoptparse_t mp)
{
    delete mp;
}

} // extern "C"
