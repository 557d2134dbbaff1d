#pragma once
#include "tool/EventBus.h"
#include "tool/Preferences.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class CecAdapter;
class CecInput;
class CecLink;
class CecPowerPolicy;

// HDMI-CEC as the preferences have it: the link to the adapter is kept while CEC is on
// (from when the store is open), its keys go to the input and its messages to the power
// policy; quitting puts the TV in standby when the user asked for that.
class CecRemote : public QObject
{
    Q_OBJECT
public:
    using AdapterFactory = std::function<std::unique_ptr<CecAdapter>()>;

    // adapters: the real libcec adapter unless given.
    CecRemote(CecInput *input, AdapterFactory adapters = {}, QObject *parent = nullptr);
    ~CecRemote() override;

    // The store is open: follow its settings from now on.
    void start(Preferences prefs);
    // The program quits: leave the bus (the TV in standby when asked).
    void quit();

    CecLink *link() const { return m_link; }
    CecPowerPolicy *policy() const { return m_policy; }
    void setLookAgainMs(int ms) { m_lookAgainMs = ms; } // tests

    static bool enabled(const Preferences &prefs);
    static bool standbyOnQuit(const Preferences &prefs);

private:
    void apply();
    void closeLink();
    void stopLink(bool standbyTv);

    QPointer<CecInput> m_input;
    AdapterFactory m_adapters;
    CecPowerPolicy *m_policy;
    CecLink *m_link = nullptr;
    Preferences m_prefs;
    Subscription m_settingsChanged;
    int m_lookAgainMs;
    bool m_quit = false;
};
