#pragma once
// The trigger set of the offers: the saved list "OffersData", its controller, and the trigger controller
// that keeps the set, persists changes and raises UpdateOffersSignal.
#include <set>
#include <string>
#include <vector>

#include "Common/Data/IData.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Meta::Offers {

// The trigger set changed.
struct UpdateOffersSignal {};

class OffersData final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "OffersData"; }
    void WhenCreateNewData() override { m_Triggers.clear(); }
    void BeforeSerialize() override {}
    [[nodiscard]] const std::vector<std::string>& Triggers() const { return m_Triggers; }

    // The triggers in the order they were added.
    std::vector<std::string> m_Triggers;
};

class IOfferDataController {
public:
    virtual ~IOfferDataController() = default;
    [[nodiscard]] virtual const std::vector<std::string>& GetTriggers() const = 0;
    virtual void AddTrigger(const std::string& trigger) = 0;
    virtual void Remove(const std::string& trigger) = 0;
};

class OfferDataController final : public IOfferDataController {
public:
    explicit OfferDataController(OffersData& offersData) : m_OffersData(offersData) {}
    [[nodiscard]] const std::vector<std::string>& GetTriggers() const override {
        return m_OffersData.m_Triggers;
    }
    void AddTrigger(const std::string& trigger) override { m_OffersData.m_Triggers.push_back(trigger); }
    // Removes the first occurrence.
    void Remove(const std::string& trigger) override;

private:
    OffersData& m_OffersData;
};

class ITriggerController {
public:
    virtual ~ITriggerController() = default;
    virtual void AddTrigger(const std::string& trigger) = 0;
    virtual void RemoveTrigger(const std::string& trigger) = 0;
    [[nodiscard]] virtual const std::set<std::string>& Triggers() const = 0;
};

class TriggerController final : public ITriggerController {
public:
    // The set starts from the saved list (duplicates collapse).
    TriggerController(IOfferDataController& offersDataController,
                      TemplateEvents::IEventManager* eventManager);
    // A new trigger is saved and signalled; a known one changes nothing.
    void AddTrigger(const std::string& trigger) override;
    // A known trigger leaves the set and its first saved occurrence goes; signalled.
    void RemoveTrigger(const std::string& trigger) override;
    [[nodiscard]] const std::set<std::string>& Triggers() const override { return m_Triggers; }

private:
    std::set<std::string> m_Triggers;
    IOfferDataController& m_OffersDataController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
};

} // namespace Meta::Offers
