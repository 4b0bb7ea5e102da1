#pragma once

#include "mainwin/tk/Failure.h"

// The failure number a call throws, 0 when it returns.
template <typename Call>
int failureOf(Call&& call)
{
    try {
        call();
    } catch (const tk::Failure& failure) {
        return failure.number;
    }
    return 0;
}
