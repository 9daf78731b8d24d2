// Small counts read as words at the start of a sentence, as the endless panel has always said them.
#include "state/FailWords.h"

#include <array>
#include <string>

namespace pr {

namespace {

// Turns a fail cause into a panel title and a one-sentence reason. Both pick their words by a
// switch on the cause, and the reason builds its counts with the two helpers here. A cause without
// words gives an empty string.
std::string capitalisedCount(int n) {
    static constexpr std::array<const char*, 11> kWords = {"No",  "One",   "Two",   "Three", "Four", "Five",
                                                           "Six", "Seven", "Eight", "Nine",  "Ten"};
    // Covers 0 to 10; 11 or a negative number comes out in digits. The lower bound is tested
    // before the cast, which would turn a negative into a huge index.
    if (n >= 0 && n < static_cast<int>(kWords.size())) return kWords[static_cast<std::size_t>(n)];
    return std::to_string(n);
}

std::string shields(int n) {
    return std::to_string(n) + (n == 1 ? " shield" : " shields");
}

}  // namespace

std::string FailWords::title(FailCause cause) {
    switch (cause) {
        case FailCause::forbiddenHit:
            return "CRASHED!";
        case FailCause::targetsPassed:
            return "TOO MANY MISSED!";
        case FailCause::tooManyShields:
            return "TOO MANY SHIELDS!";
        case FailCause::none:
            break;
    }
    return {};
}

std::string FailWords::reason(FailCause cause, int count, int limit) {
    switch (cause) {
        case FailCause::forbiddenHit:
            return "You hit a car without a coin";
        case FailCause::targetsPassed:
            // A count of 1 gives "One coin car got past", and 0 takes the plural, "No coin cars
            // got past".
            return capitalisedCount(count) + (count == 1 ? " coin car got past" : " coin cars got past");
        case FailCause::tooManyShields:
            // The default limit of 0 lands here too, so a caller must pass the limit to get the
            // sentence with numbers.
            if (limit <= 0) return "You took a shield, and this level allows none";
            return "You took " + shields(count) + ", " + std::to_string(limit) + " allowed";
        case FailCause::none:
            break;
    }
    return {};
}

}  // namespace pr
