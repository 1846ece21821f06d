#pragma once
// The precompiled header of the rules libraries: Qt Core and Sql only, so no widget header is at hand.
#include <QtCore>
#include <QtSql>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
