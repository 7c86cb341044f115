// Components linked by FreeNotification are told when the other goes, each once; unlinked from
// either side, neither is told, whichever goes first; an owner frees what it owns, the last
// made first.
#include "TComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes in Log each component it is told of, and its own end.
class Noted : public TComponent
{
  public:
    Noted(TComponent* Owner, std::string Name, std::vector<std::string>& Log)
        : TComponent(Owner), m_log(Log)
    {
        SetName(Name);
    }
    ~Noted() override { m_log.push_back(Name() + " freed"); }

  protected:
    void Notification(TComponent* Component) override
    {
        m_log.push_back(Name() + " told of " + Component->Name());
    }

  private:
    std::vector<std::string>& m_log;
};

TEST(TComponentTest, LinkedComponentsAreToldOnceWhenTheOtherGoes)
{
    for (const bool firstGoesFirst : {true, false}) {
        std::vector<std::string> log;
        auto* a = new Noted(nullptr, "a", log);
        auto* b = new Noted(nullptr, "b", log);
        a->FreeNotification(b);
        b->FreeNotification(a); // linked already: once
        a->FreeNotification(a); // itself: nothing
        (firstGoesFirst ? a : b)->Free();
        (firstGoesFirst ? b : a)->Free();
        // Its own end first, then, as a component, the other told.
        EXPECT_EQ(log,
                  (firstGoesFirst ? std::vector<std::string>{"a freed", "b told of a", "b freed"}
                                  : std::vector<std::string>{"b freed", "a told of b", "a freed"}));
    }
}

// Linked, unlinked from either side, then freed in either order: neither is told, and neither
// keeps the other (ASan sees a side told after its end).
TEST(TComponentTest, UnlinkedComponentsAreNotTold)
{
    for (const bool unlinkFromFirst : {true, false})
        for (const bool firstGoesFirst : {true, false}) {
            std::vector<std::string> log;
            auto* a = new Noted(nullptr, "a", log);
            auto* b = new Noted(nullptr, "b", log);
            a->FreeNotification(b);
            if (unlinkFromFirst)
                a->RemoveFreeNotification(b);
            else
                b->RemoveFreeNotification(a);
            a->RemoveFreeNotification(nullptr);
            (firstGoesFirst ? a : b)->Free();
            (firstGoesFirst ? b : a)->Free();
            EXPECT_EQ(log, (firstGoesFirst ? std::vector<std::string>{"a freed", "b freed"}
                                           : std::vector<std::string>{"b freed", "a freed"}))
                << unlinkFromFirst << firstGoesFirst;
        }
}

// An owner frees what it owns, the last made first; one freed before is no longer its to free,
// and a linked component outside is told of each.
TEST(TComponentTest, AnOwnerFreesWhatItOwnsLastMadeFirst)
{
    std::vector<std::string> log;
    auto* owner = new Noted(nullptr, "owner", log);
    auto* first = new Noted(owner, "first", log);
    auto* second = new Noted(owner, "second", log);
    auto* third = new Noted(owner, "third", log);
    auto* watcher = new Noted(nullptr, "watcher", log);
    watcher->FreeNotification(first);
    watcher->FreeNotification(third);
    second->Free();
    EXPECT_EQ(owner->ComponentCount(), 2);
    owner->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"second freed", "owner freed", "third freed",
                                             "watcher told of third", "first freed",
                                             "watcher told of first"}));
    watcher->Free();
}

} // namespace
