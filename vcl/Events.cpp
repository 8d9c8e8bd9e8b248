/*
 * Runs a handler and shows any std::exception it throws, rethrowing it when no application exists.
 */
#include "vcl/Events.h"

#include <exception>

#include "vcl/Application.h"

void RunEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application == nullptr) {
            throw;
        }
        Application->ShowException(error);
    }
}
