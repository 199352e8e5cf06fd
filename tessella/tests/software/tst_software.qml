// The kit on the software scene graph (run with QT_QUICK_BACKEND=software): the window paints its
// own colour, and a clip, which has no mask there, still keeps its children inside its rectangle.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "Software"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: clipped
        Item {
            width: 200
            height: 200
            TesClip {
                x: 40
                y: 40
                width: 60
                height: 60
                radius: [20, 20, 20, 20]
                // Wider than the clip on every side.
                Rectangle { x: -30; y: -30; width: 120; height: 120; color: "#FF0000" }
            }
        }
    }

    Component {
        id: windowComponent
        TesWindow {
            width: 300
            height: 200
        }
    }

    function test_softwareSceneGraph() {
        verify(TesTools.isSoftware())
    }

    function test_clipKeepsChildrenInside() {
        var scene = createTemporaryObject(clipped, testCase)
        waitForRendering(scene)
        var image = grabImage(testCase)
        var red = function (x, y) { return image.red(x, y) > 250 && image.green(x, y) < 10 }
        verify(red(70, 70), "middle")
        verify(red(41, 70), "inside the left edge")
        verify(!red(20, 70), "left of the clip")
        verify(!red(70, 20), "above the clip")
        verify(!red(120, 120), "below right of the clip")
    }

    function test_windowPaintsItsBackgroundColour() {
        var window = createTemporaryObject(windowComponent, null)
        waitForRendering(window.contentItem)
        compare(window.color, window.backgroundColor)
        verify(window.color.a > 0)
    }
}
