#pragma once

// The replacement a test puts in place of a system call, one per type of
// replacement (a std::function of the call's signature, or the data a call
// would read): empty or disengaged while the real call runs.
template <class Replacement>
Replacement& TestReplacement() {
    static Replacement replacement;
    return replacement;
}
