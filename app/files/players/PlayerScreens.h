/*
 * Declares the call that makes both file players openable by name.
 */
#pragma once

void registerPlayerScreens();
