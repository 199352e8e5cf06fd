#pragma once

// The one platform flag of the kit. The product is a Mac application: its Mac look (picture
// buttons in the title bar, full screen on maximise) is kept on the Linux stand-in as well, so
// everything that asks "is this macOS" asks here.
inline bool tesIsMacos()
{
    return true;
}
