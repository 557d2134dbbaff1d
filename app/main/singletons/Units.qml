pragma Singleton
import QtQuick
import Tandrel

// Design units for every size in the views; bindings re-evaluate on resize. Named Units
// because QtQuick already has a Scale type.
QtObject {
    function w(n) { return n * ScaleInfo.wu }
    function h(n) { return n * ScaleInfo.hu }
    function sp(n) { return n * ScaleInfo.su }
}
