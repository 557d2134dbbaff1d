#pragma once
#include <QVariantMap>

class Navigator;
struct Route;

// The application's navigation stack and the routes opened from shared components.
class AppNavigator
{
public:
    static Navigator *navigator();
    static void setNavigator(Navigator *navigator);
    static void pushSettings();
    // Pushes the route's screen, or tells the user the section is not there yet.
    static bool open(const Route &route);
};
