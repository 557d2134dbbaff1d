import QtQuick
import Tandrel

// The title-bar control of a folder browser opened as its section's first screen: the
// section's source settings, to choose another source.
TitleBarButton {
    objectName: "switchSourceButton"
    icon: "repeat"
    label: qsTr("SwitchLine")
}
