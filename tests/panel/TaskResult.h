#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace tarvelock::test {

// How a task ended: with its value or with the exception it threw.
template<typename T> struct TaskResult {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool finished = false;
    std::optional<Value> value;
    std::exception_ptr error;

    // The error as E, or null when the task did not fail with an E.
    template<typename E> std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E& e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
};

namespace detail {

template<typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<TaskResult<T>> result,
                     std::shared_ptr<QEventLoop> loop)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            result->value.emplace();
        } else {
            result->value.emplace(co_await task);
        }
    } catch (...) {
        result->error = std::current_exception();
    }
    result->finished = true;
    loop->quit();
}

} // namespace detail

// Runs the event loop until the task has ended, or fails the test after `timeoutMs`.
template<typename T> TaskResult<T> runTask(QCoro::Task<T> task, int timeoutMs = 20000)
{
    auto result = std::make_shared<TaskResult<T>>();
    auto loop = std::make_shared<QEventLoop>();
    auto settling = detail::settle(std::move(task), result, loop);
    if (!result->finished) {
        QTimer::singleShot(timeoutMs, loop.get(), &QEventLoop::quit);
        loop->exec();
    }
    if (!result->finished)
        ADD_FAILURE() << "the task did not finish within " << timeoutMs << " ms";
    return *result;
}

} // namespace tarvelock::test
