#pragma once

#include "TarvelockApp/Views/FindIndex.h"

#include "TarvelockKit/Status/EngineStatus.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvelock {

// The panel's find through the Devices and the Services of one status: the text typed, the
// indexes it finds through, and the rows that hold it in each list. Typing on narrows the
// rows found so far; the rows of the shorter texts typed on the way are kept, so that
// Backspace finds them again without looking through every row.
class ListFind {
public:
    // The positions of the rows found, in order; shared with the lists that show them.
    using Rows = std::shared_ptr<const std::vector<int>>;

    // Finds through `status` (held by the app model, which must outlive its use here) from now
    // on; nothing is made until it is needed or prepared. Null while there is no status.
    void setStatus(const EngineStatus* status);
    // Makes the indexes if they are not made yet, so that the first key finds at once.
    void prepare();
    bool isPrepared() const { return m_deviceIndex.has_value(); }

    // Finds the rows that hold `text` (in UTF-8) in their name, DNS name or address, ignoring
    // case and accents; an empty text ends the find.
    void find(std::string_view text);
    bool isFinding() const { return !m_steps.empty(); }

    // The rows found in each list, and how many rows were looked through; null and 0 while
    // nothing is being found.
    const Rows& devices() const;
    const Rows& services() const;
    std::size_t total() const;

    // Lets go of the indexes and every row found.
    void release();

private:
    struct Step {
        std::string needle;
        Rows devices;
        Rows services;
    };

    template<typename Record>
    static Rows findIn(const FindIndex<Record>& index, std::string_view needle, const Rows& within);
    void limitSteps();

    const EngineStatus* m_status = nullptr;
    std::optional<FindIndex<Device>> m_deviceIndex;
    std::optional<FindIndex<Service>> m_serviceIndex;
    // The texts found, each holding the one before it, the current one last.
    std::vector<Step> m_steps;
};

} // namespace tarvelock
