// Lua 5.2 patterns. Errors leave through lua_error (a long jump), so nothing here owns an
// object with a destructor.
#include "krt/runtime/LuaPatterns.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <lua5.2/lua.hpp>

#include "krt/runtime/KRTInterrupt.h"

namespace VornEngine
{
namespace
{
constexpr int kMaxCaptures = 32;
// Bounds nested Match calls, and with them the C stack. Plain characters are consumed in Match's
// loop and cost no depth; captures and repetitions do.
constexpr int kMaxDepth = 200;
// Negative marks stored in a capture's len in place of a length: still open, or a "()" capture
// that yields a position.
constexpr ptrdiff_t kUnfinished = -1;
constexpr ptrdiff_t kPosition = -2;
constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";

// State of one search. Prepare sets what holds for the whole subject and Reprepare resets level
// and depth, so both must run before the first Match. The pointers go into Lua strings, which must
// stay reachable while they are used; these strings end in a zero byte, so looking one character
// ahead at patEnd reads zero.
struct MatchState
{
    const char* srcInit;
    const char* srcEnd;
    const char* patEnd;
    lua_State* L;
    int depth;
    int level;
    // Counts Match calls over all start positions, since Reprepare leaves it alone; many short
    // failures therefore reach the interrupt check as surely as one long one.
    unsigned steps;
    struct
    {
        const char* init;
        ptrdiff_t len;
    } capture[kMaxCaptures];
};

// The <cctype> functions take values of an unsigned char, so bytes above 127 must not arrive as
// negative chars.
unsigned char U(char c)
{
    return static_cast<unsigned char>(c);
}

const char* Match(MatchState* ms, const char* s, const char* p);

// Turns the digit of "%1" to "%9" into an index from 0. "%0", a capture not yet begun and one
// still open, as in "(a%1)", all raise the error; luaL_error does not return.
int CheckCapture(MatchState* ms, int l)
{
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kUnfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

// Searches from the newest capture down, so ")" closes the innermost open one: in "((a)b)" the
// first ")" closes index 1 and the second index 0. Position captures are already complete and are
// passed over.
int CaptureToClose(MatchState* ms)
{
    for (int level = ms->level - 1; level >= 0; --level)
        if (ms->capture[level].len == kUnfinished)
            return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the position just after one single-character item, where a repetition sign may stand:
// for "%a+" it points at "+", for "[a-z]*" at "*".
const char* ClassEnd(MatchState* ms, const char* p)
{
    const char c = *p++;
    if (c == kEscape)
    {
        if (p == ms->patEnd)
            luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[')
    {
        if (*p == '^')
            ++p;
        // Testing for ']' after the first character makes "[]]" a set holding ']'. The escape step
        // keeps the ']' of "%]" from ending the set.
        do
        {
            // The first character (also ']') belongs to the set; "%]" does too.
            if (p == ms->patEnd)
                luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == kEscape && p < ms->patEnd)
                ++p;
        } while (*p != ']');
        return p + 1;
    }
    return p;
}

// An upper-case letter negates its class, so "%D" matches whatever "%d" does not. Any character
// without a class stands for itself, as in "%." for a dot.
bool MatchClass(int c, int cl)
{
    bool res;
    switch (std::tolower(cl))
    {
    case 'a':
        res = std::isalpha(c);
        break;
    case 'c':
        res = std::iscntrl(c);
        break;
    case 'd':
        res = std::isdigit(c);
        break;
    case 'g':
        res = std::isgraph(c);
        break;
    case 'l':
        res = std::islower(c);
        break;
    case 'p':
        res = std::ispunct(c);
        break;
    case 's':
        res = std::isspace(c);
        break;
    case 'u':
        res = std::isupper(c);
        break;
    case 'w':
        res = std::isalnum(c);
        break;
    case 'x':
        res = std::isxdigit(c);
        break;
    case 'z': // Lua 5.1's class of the zero byte, still accepted
        res = c == 0;
        break;
    default:
        return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

// p is at '[', ec at the closing ']'.
bool MatchBracketClass(int c, const char* p, const char* ec)
{
    // The result for a member of the set; falling out of the loop gives the opposite.
    bool sig = true;
    if (*(p + 1) == '^')
    {
        sig = false;
        ++p;
    }
    while (++p < ec)
    {
        if (*p == kEscape)
        {
            ++p;
            if (MatchClass(c, U(*p)))
                return sig;
        }
        else if (*(p + 1) == '-' && p + 2 < ec)
        {
            // A range needs an end before the closing bracket. In "[a-z]" p + 2 is 'z', below ec;
            // in "[a-]" p + 2 is ec itself, so 'a' and '-' are taken as plain members.
            p += 2;
            if (U(*(p - 2)) <= c && c <= U(*p))
                return sig;
        }
        else if (U(*p) == c)
            return sig;
    }
    return !sig;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep)
{
    // No item matches past the end, not even ".", which is also what stops the loops in MaxExpand
    // and MinExpand.
    if (s >= ms->srcEnd)
        return false;
    const int c = U(*s);
    switch (*p)
    {
    case '.':
        return true;
    case kEscape:
        return MatchClass(c, U(*(p + 1)));
    case '[':
        return MatchBracketClass(c, p, ep - 1);
    default:
        return U(*p) == c;
    }
}

// p is at the two delimiters after "%b". With "%b()" on "(a(b)c)d" the depth goes 1, 2, 1, 0 and
// the match covers the first seven characters. The closing character is tested first, so with
// equal delimiters the second one ends the match.
const char* MatchBalance(MatchState* ms, const char* s, const char* p)
{
    if (p >= ms->patEnd - 1)
        luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms->srcEnd || *s != *p)
        return nullptr;
    const char open = *p, close = *(p + 1);
    int depth = 1;
    while (++s < ms->srcEnd)
    {
        if (*s == close)
        {
            if (--depth == 0)
                return s + 1;
        }
        else if (*s == open)
            ++depth;
    }
    return nullptr;
}

// Takes the longest run, then gives back one character at a time until the rest of the pattern
// fits. "a*ab" on "aaab" first takes three, fails on "ab", and succeeds with two.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep))
        ++i;
    for (; i >= 0; --i)
        if (const char* res = Match(ms, s + i, ep + 1))
            return res;
    return nullptr;
}

// Tries the rest of the pattern before taking another character, so "<.->" on "<a><b>" stops at
// "<a>".
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;)
    {
        if (const char* res = Match(ms, s, ep + 1))
            return res;
        if (!SingleMatch(ms, s, p, ep))
            return nullptr;
        ++s;
    }
}

// Matches the whole rest of the pattern from inside, so that a failure can drop the capture again
// before the caller tries another way.
const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what)
{
    const int level = ms->level;
    if (level >= kMaxCaptures)
        luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = Match(ms, s, p);
    if (res == nullptr)
        --ms->level;
    return res;
}

// Reopens the capture when the rest fails, so a shorter attempt can close it anew: "(a*)ab" on
// "aab" closes it with length 2, fails, then closes it with length 1.
const char* EndCapture(MatchState* ms, const char* s, const char* p)
{
    const int l = CaptureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = Match(ms, s, p);
    if (res == nullptr)
        ms->capture[l].len = kUnfinished;
    return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l)
{
    l = CheckCapture(ms, l);
    // A position capture's -2 becomes a huge size here, so the length test fails and a back
    // reference to it never matches.
    const size_t len = static_cast<size_t>(ms->capture[l].len);
    if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

// Returns the end of the match of p at s, or null. Continuing the loop handles the next item
// without recursion; breaking out of it means s already holds the final result, since the helpers
// called have matched the rest themselves.
const char* Match(MatchState* ms, const char* s, const char* p)
{
    // The budget counts calls that are still open and is given back at the end, so alternatives
    // tried one after another do not use it up.
    if (ms->depth-- == 0)
        luaL_error(ms->L, "pattern too complex");
    // Backtracking can take longer than anyone waits: a shutdown stops it.
    if ((++ms->steps & 1023u) == 0)
        CheckScriptInterrupt(ms->L);
    for (;;)
    {
        if (p == ms->patEnd)
            break;
        bool simple = false;
        switch (*p)
        {
        case '(':
            if (*(p + 1) == ')')
                s = StartCapture(ms, s, p + 2, kPosition);
            else
                s = StartCapture(ms, s, p + 1, kUnfinished);
            break;
        case ')':
            s = EndCapture(ms, s, p + 1);
            break;
        case '$':
            // "$" is an anchor at the very end of the pattern and an ordinary character elsewhere.
            if (p + 1 != ms->patEnd)
            {
                simple = true;
                break;
            }
            s = s == ms->srcEnd ? s : nullptr;
            break;
        case kEscape:
            switch (*(p + 1))
            {
            case 'b':
                s = MatchBalance(ms, s, p + 2);
                if (s != nullptr)
                {
                    p += 4;
                    continue;
                }
                break;
            case 'f':
            {
                p += 2;
                if (*p != '[')
                    luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // Both ends of the subject count as a zero byte, so "%f[%w]" can match before the
                // first letter and "%f[%W]" after the last. The frontier consumes nothing: p moves
                // on and s stays.
                const char previous = s == ms->srcInit ? '\0' : *(s - 1);
                const char current = s < ms->srcEnd ? *s : '\0';
                if (!MatchBracketClass(U(previous), p, ep - 1) &&
                    MatchBracketClass(U(current), p, ep - 1))
                {
                    p = ep;
                    continue;
                }
                s = nullptr;
                break;
            }
            default:
                if (std::isdigit(U(*(p + 1))))
                {
                    s = MatchCapture(ms, s, U(*(p + 1)));
                    if (s != nullptr)
                    {
                        p += 2;
                        continue;
                    }
                    break;
                }
                simple = true;
                break;
            }
            break;
        default:
            simple = true;
            break;
        }
        if (!simple)
            break;
        // A single character class with its optional repetition.
        const char* ep = ClassEnd(ms, p);
        if (!SingleMatch(ms, s, p, ep))
        {
            // These three accept zero occurrences, so the item is skipped; "+" is missing because
            // it needs one.
            if (*ep == '*' || *ep == '?' || *ep == '-')
            {
                p = ep + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        switch (*ep)
        {
        case '?':
        {
            // First with the character, then without: "a?ab" on "ab" takes the 'a', fails on the
            // rest, and goes on with none taken.
            if (const char* res = Match(ms, s + 1, ep + 1))
            {
                s = res;
                break;
            }
            p = ep + 1;
            continue;
        }
        case '+':
            // One occurrence has matched already, so the run is counted from the next character
            // and may be empty.
            s = MaxExpand(ms, s + 1, p, ep);
            break;
        case '*':
            s = MaxExpand(ms, s, p, ep);
            break;
        case '-':
            s = MinExpand(ms, s, p, ep);
            break;
        default:
            ++s;
            p = ep;
            continue;
        }
        break;
    }
    ++ms->depth;
    return s;
}

void Prepare(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp)
{
    ms->L = L;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->patEnd = p + lp;
    ms->steps = 0;
}

void Reprepare(MatchState* ms)
{
    ms->level = 0;
    ms->depth = kMaxDepth;
}

// Without captures, index 0 means the whole match from s to e, which is why "%1" works in a gsub
// replacement whose pattern has no parentheses. Positions are pushed counting from 1. A pattern
// such as "(a" matches to its end and is refused here.
void PushOneCapture(MatchState* ms, int i, const char* s, const char* e)
{
    if (i >= ms->level)
    {
        if (i != 0)
            luaL_error(ms->L, "invalid capture index");
        lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));
        return;
    }
    const ptrdiff_t l = ms->capture[i].len;
    if (l == kUnfinished)
        luaL_error(ms->L, "unfinished capture");
    if (l == kPosition)
        lua_pushinteger(ms->L, ms->capture[i].init - ms->srcInit + 1);
    else
        lua_pushlstring(ms->L, ms->capture[i].init, static_cast<size_t>(l));
}

int PushCaptures(MatchState* ms, const char* s, const char* e)
{
    // A null s, as find passes, leaves out the whole match, so find adds just the explicit
    // captures to its two positions.
    const int levels = (ms->level == 0 && s != nullptr) ? 1 : ms->level;
    luaL_checkstack(ms->L, levels, "too many captures");
    for (int i = 0; i < levels; ++i)
        PushOneCapture(ms, i, s, e);
    return levels;
}

size_t RelativePosition(lua_Integer pos, size_t len)
{
    if (pos >= 0)
        return static_cast<size_t>(pos);
    // Negating as unsigned also holds for the smallest integer. With length 5, -2 gives 4, while
    // -9 lies before the start and gives 0, which FindAux raises to 1.
    if (static_cast<size_t>(0u - static_cast<size_t>(pos)) > len)
        return 0;
    return len - static_cast<size_t>(-pos) + 1;
}

bool HasSpecials(const char* p, size_t lp)
{
    // strpbrk stops at a zero byte, so each piece between embedded zeros is searched on its own.
    size_t upto = 0;
    do
    {
        if (std::strpbrk(p + upto, kSpecials) != nullptr)
            return true;
        upto += std::strlen(p + upto) + 1; // past an embedded zero
    } while (upto <= lp);
    return false;
}

const char* FindPlain(const char* s, size_t ls, const char* p, size_t lp)
{
    if (lp == 0)
        return s;
    if (lp > ls)
        return nullptr;
    const void* found = memmem(s, ls, p, lp);
    return static_cast<const char*>(found);
}

int FindAux(lua_State* L, bool find)
{
    size_t ls = 0, lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    size_t init = RelativePosition(luaL_optinteger(L, 3, 1), ls);
    // A start just past the end stays valid: an empty pattern at 4 in "abc" is found there and
    // gives 4 and 3.
    if (init < 1)
        init = 1;
    else if (init > ls + 1)
    {
        lua_pushnil(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || !HasSpecials(p, lp)))
    {
        if (const char* found = FindPlain(s + init - 1, ls - init + 1, p, lp))
        {
            lua_pushinteger(L, found - s + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(found - s + lp));
            return 2;
        }
    }
    else
    {
        MatchState ms;
        const bool anchor = *p == '^';
        if (anchor)
        {
            ++p;
            --lp;
        }
        Prepare(&ms, L, s, ls, p, lp);
        const char* s1 = s + init - 1;
        do
        {
            Reprepare(&ms);
            if (const char* e = Match(&ms, s1, p))
            {
                if (find)
                {
                    lua_pushinteger(L, s1 - s + 1);
                    lua_pushinteger(L, e - s);
                    return PushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(&ms, s1, e);
            }
        } while (s1++ < ms.srcEnd && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L)
{
    return FindAux(L, true);
}

int MatchFunction(lua_State* L)
{
    return FindAux(L, false);
}

// Upvalues 1 to 3 are the subject, the pattern and the offset where the next search begins. There
// is no anchor handling here, so a leading "^" is matched as a plain character.
int GmatchStep(lua_State* L)
{
    size_t ls = 0, lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    MatchState ms;
    Prepare(&ms, L, s, ls, p, lp);
    for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3)));
         src <= ms.srcEnd; ++src)
    {
        Reprepare(&ms);
        if (const char* e = Match(&ms, src, p))
        {
            lua_Integer next = e - s;
            // Without this step an empty match would be found at the same place for ever. Over
            // "ab" an empty pattern matches at 0, 1 and 2, then the offset 3 ends the iteration.
            if (e == src)
                ++next; // an empty match moves on at least one position
            lua_pushinteger(L, next);
            lua_replace(L, lua_upvalueindex(3));
            return PushCaptures(&ms, src, e);
        }
    }
    return 0;
}

int Gmatch(lua_State* L)
{
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    // Drops extra arguments so that the closure takes exactly the two strings and the offset. The
    // checks above have also turned numbers into strings in place.
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, GmatchStep, 3);
    return 1;
}

void AddReplacementString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e)
{
    size_t l = 0;
    const char* news = lua_tolstring(ms->L, 3, &l);
    for (size_t i = 0; i < l; ++i)
    {
        if (news[i] != kEscape)
        {
            luaL_addchar(b, news[i]);
            continue;
        }
        // After a lone "%" at the end this reads the string's closing zero, which is neither a
        // digit nor "%", so the error is raised.
        ++i;
        if (!std::isdigit(U(news[i])))
        {
            if (news[i] != kEscape)
                luaL_error(ms->L, "invalid use of '%c' in replacement string", kEscape);
            luaL_addchar(b, news[i]);
        }
        else if (news[i] == '0')
            luaL_addlstring(b, s, static_cast<size_t>(e - s));
        else
        {
            PushOneCapture(ms, news[i] - '1', s, e);
            luaL_addvalue(b);
        }
    }
}

// Adds the replacement for one match to the buffer. Index 3 is absolute because the buffer may
// keep values of its own on the stack; for the same reason each branch must leave just one value
// on top for luaL_addvalue.
void AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int type)
{
    lua_State* L = ms->L;
    switch (type)
    {
    case LUA_TFUNCTION:
    {
        lua_pushvalue(L, 3);
        const int n = PushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        AddReplacementString(ms, b, s, e);
        return;
    }
    if (!lua_toboolean(L, -1))
    {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s)); // keep the original text
    }
    else if (!lua_isstring(L, -1))
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
}

int Gsub(lua_State* L)
{
    size_t srcl = 0, lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const int type = lua_type(L, 3);
    // One match at each character and one at the end is the most there can be: an empty pattern on
    // "abc" matches 4 times, so "-" gives "-a-b-c-".
    const lua_Integer maxCount = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    const bool anchor = *p == '^';
    luaL_argcheck(L,
                  type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION ||
                      type == LUA_TTABLE,
                  3, "string/function/table expected");
    if (anchor)
    {
        ++p;
        --lp;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    MatchState ms;
    Prepare(&ms, L, src, srcl, p, lp);
    lua_Integer n = 0;
    while (n < maxCount)
    {
        Reprepare(&ms);
        const char* e = Match(&ms, src, p);
        if (e != nullptr)
        {
            ++n;
            AddValue(&ms, &b, src, e, type);
        }
        // After a failed or empty match one character is copied, so the loop always moves forward
        // or ends.
        if (e != nullptr && e > src)
            src = e;
        else if (src < ms.srcEnd)
            luaL_addchar(&b, *src++);
        else
            break;
        if (anchor)
            break;
    }
    // Copies what remains when the count ran out or an anchored pattern had its single try.
    luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);
    return 2;
}
} // namespace

void InstallInterruptiblePatterns(lua_State* L)
{
    lua_getglobal(L, "string");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    const luaL_Reg functions[] = {{"find", Find},
                                  {"match", MatchFunction},
                                  {"gmatch", Gmatch},
                                  {"gsub", Gsub},
                                  {nullptr, nullptr}};
    // Fills the existing table, so method calls such as s:find, which look there, get these
    // functions too. The compat prelude copies string.gmatch to string.gfind and must therefore
    // run later.
    luaL_setfuncs(L, functions, 0);
    lua_pop(L, 1);
}

} // namespace VornEngine
