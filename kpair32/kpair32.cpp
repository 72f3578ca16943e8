#include "kpair32/kpair32.h"

DWORD WINAPI ZelGetKerningPairs(HDC dc, DWORD count, KERNINGPAIR* pairs)
{
    if (count == 0 || !pairs || GetKerningPairsA(dc, 0, nullptr) != count)
        return 0;
    return GetKerningPairsA(dc, count, pairs);
}
