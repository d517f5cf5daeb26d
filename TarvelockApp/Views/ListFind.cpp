#include "TarvelockApp/Views/ListFind.h"

#include "TarvelockApp/Views/FindText.h"

namespace tarvelock {

namespace {

const ListFind::Rows& noRows()
{
    static const ListFind::Rows none = std::make_shared<const std::vector<int>>();
    return none;
}

} // namespace

void ListFind::setStatus(const EngineStatus* status)
{
    m_status = status;
    m_deviceIndex.reset();
    m_serviceIndex.reset();
    m_steps.clear();
}

void ListFind::prepare()
{
    if (!m_status || m_deviceIndex)
        return;
    m_deviceIndex.emplace(m_status->devices);
    m_serviceIndex.emplace(m_status->services);
}

template<typename Record>
ListFind::Rows ListFind::findIn(const FindIndex<Record>& index, std::string_view needle, const Rows& within)
{
    auto rows = std::make_shared<std::vector<int>>();
    // Room for every row that may match, so that the rows are never moved while found, and
    // then no more room than they take.
    rows->reserve(within ? within->size() : index.size());
    index.find(needle, within.get(), *rows);
    // A longer text that holds the same rows shares them.
    if (within && *rows == *within)
        return within;
    if (rows->size() < rows->capacity() / 2)
        rows->shrink_to_fit();
    return rows;
}

void ListFind::find(std::string_view text)
{
    if (text.empty()) {
        m_steps.clear();
        return;
    }
    // A text may fold to nothing (a lone accent), which every row holds.
    std::string needle = findText(text);
    if (!m_status) {
        m_steps.assign(1, Step{std::move(needle), noRows(), noRows()});
        return;
    }
    prepare();
    // Back to the longest text found before that this one holds: only its rows can hold this.
    while (!m_steps.empty() && needle.find(m_steps.back().needle) == std::string::npos)
        m_steps.pop_back();
    if (!m_steps.empty() && m_steps.back().needle == needle)
        return;
    const Rows within[] = {m_steps.empty() ? nullptr : m_steps.back().devices,
                           m_steps.empty() ? nullptr : m_steps.back().services};
    Step step{std::move(needle), nullptr, nullptr};
    step.devices = findIn(*m_deviceIndex, step.needle, within[0]);
    step.services = findIn(*m_serviceIndex, step.needle, within[1]);
    m_steps.push_back(std::move(step));
    limitSteps();
}

void ListFind::limitSteps()
{
    // The shorter texts' rows are kept while all that is kept is no more than twice the rows
    // of the lists; the shortest go first, as they hold the most rows.
    const std::size_t limit = 2 * total();
    std::size_t kept = 0;
    const std::vector<int>* lastDevices = nullptr;
    const std::vector<int>* lastServices = nullptr;
    for (const Step& step : m_steps) {
        kept += step.devices.get() != lastDevices ? step.devices->size() : 0;
        kept += step.services.get() != lastServices ? step.services->size() : 0;
        lastDevices = step.devices.get();
        lastServices = step.services.get();
    }
    std::size_t first = 0;
    while (kept > limit && first + 1 < m_steps.size()) {
        const Step& dropped = m_steps[first];
        const Step& next = m_steps[first + 1];
        kept -= dropped.devices != next.devices ? dropped.devices->size() : 0;
        kept -= dropped.services != next.services ? dropped.services->size() : 0;
        ++first;
    }
    m_steps.erase(m_steps.begin(), m_steps.begin() + std::ptrdiff_t(first));
}

const ListFind::Rows& ListFind::devices() const
{
    static const Rows none;
    return m_steps.empty() ? none : m_steps.back().devices;
}

const ListFind::Rows& ListFind::services() const
{
    static const Rows none;
    return m_steps.empty() ? none : m_steps.back().services;
}

std::size_t ListFind::total() const
{
    return m_deviceIndex ? m_deviceIndex->size() + m_serviceIndex->size() : 0;
}

void ListFind::release()
{
    setStatus(m_status);
}

} // namespace tarvelock
