#pragma once

#include <QByteArray>
#include <QString>

// Stand-ins for the system's sidebar disk pictures in CoreTypes.bundle, which the volume list
// shows beside each volume: drive silhouettes drawn here, since no picture of the real system
// may be copied. Each is a 64 x 64 PNG inside an ICNS container (type 'icp6'), the form the
// pictures have on a Mac.
namespace Sim::DiskPictures {

enum class Kind { External, Internal, Removable };

// The folder, as a macOS path, and the file name of each picture.
QString folder();
QString fileName(Kind kind);

// The ICNS file of a picture.
QByteArray icns(Kind kind);

} // namespace Sim::DiskPictures
