/*
 * Groups the kit's constants into one namespace per topic. Q_NAMESPACE gives each namespace a
 * meta-object and Q_ENUM_NS records the enum in it, which makes the names available to Qt at run
 * time. The enums are unscoped, so the separate namespaces let names such as Standard or Compact
 * occur more than once.
 */
#pragma once

#include <QObject>

// Enumeration holders: QML reads their values (TesThemeType.Dark) but never creates them.

namespace TesThemeType {
Q_NAMESPACE
enum DarkMode { System = 0, Light = 1, Dark = 2 };
Q_ENUM_NS(DarkMode)
}

namespace TesPageType {
Q_NAMESPACE
enum LaunchMode { Standard = 0, SingleTask = 1, SingleTop = 2, SingleInstance = 4 };
Q_ENUM_NS(LaunchMode)
}

namespace TesWindowType {
Q_NAMESPACE
enum LaunchMode { Standard = 0, SingleTask = 1, SingleInstance = 2 };
// SingleInstance is 2 here but 4 in TesPageType, so a number from one LaunchMode must not be used
// as the other.
Q_ENUM_NS(LaunchMode)
}

namespace TesTreeViewType {
Q_NAMESPACE
enum SelectionMode { None = 0, Single = 1, Multiple = 2 };
Q_ENUM_NS(SelectionMode)
}

namespace TesStatusLayoutType {
Q_NAMESPACE
enum StatusMode { Loading = 0, Empty = 1, Error = 2, Success = 4 };
Q_ENUM_NS(StatusMode)
}

namespace TesContentDialogType {
Q_NAMESPACE
enum ButtonFlag { NeutralButton = 1, NegativeButton = 2, PositiveButton = 4 };
// Each button has its own bit, so a set of them fits in one int: neutral and positive together
// give 1 | 4 = 5.
Q_ENUM_NS(ButtonFlag)
}

namespace TesTimePickerType {
Q_NAMESPACE
enum HourFormat { H = 0, HH = 1 };
Q_ENUM_NS(HourFormat)
}

namespace TesCalendarViewType {
Q_NAMESPACE
enum DisplayMode { Month = 0, Year = 1, Decade = 2 };
Q_ENUM_NS(DisplayMode)
}

namespace TesTabViewType {
Q_NAMESPACE
enum TabWidthBehavior { Equal = 0, SizeToContent = 1, Compact = 2 };
Q_ENUM_NS(TabWidthBehavior)
enum CloseButtonVisibility { Never = 0, Always = 1, OnHover = 2 };
Q_ENUM_NS(CloseButtonVisibility)
}

namespace TesNavigationViewType {
Q_NAMESPACE
enum DisplayMode { Open = 0, Compact = 1, Minimal = 2, Auto = 4 };
// The value 3 is not used, so these numbers do not serve as gapless indexes. Compact is 1 here and
// 2 in TesTabViewType.
Q_ENUM_NS(DisplayMode)
enum PageMode { Stack = 0, NoStack = 1 };
Q_ENUM_NS(PageMode)
}

namespace TesTimelineType {
Q_NAMESPACE
enum Mode { Left = 0, Right = 1, Alternate = 2 };
Q_ENUM_NS(Mode)
}

namespace TesViewModelType {
Q_NAMESPACE
enum Scope { Window = 0, Application = 1 };
Q_ENUM_NS(Scope)
}

namespace TesNetworkType {
Q_NAMESPACE
enum CacheMode { NoCache = 0, RequestFailedReadCache = 1, IfNoneCacheRequest = 2, FirstCacheThenRequest = 4 };
Q_ENUM_NS(CacheMode)
}
