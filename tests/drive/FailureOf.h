#pragma once

#include "base/Failure.h"

// The failure number a call throws, 0 when it returns.
template <typename Call>
int failureOf(Call&& call)
{
    try {
        call();
    } catch (const Failure& failure) {
        return failure.number;
    }
    return 0;
}
