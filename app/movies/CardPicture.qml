import QtQuick

// A title's picture covering its frame; the placeholder while there is none or when the
// picture fails.
Image {
    id: picture
    property real decodeWidth: width
    readonly property url placeholder: "qrc:/tandrel/assets/place_image.jpg"
    fillMode: Image.PreserveAspectCrop
    asynchronous: true
    sourceSize.width: Math.round(decodeWidth)
    onStatusChanged: if (status === Image.Error) source = placeholder
}
