import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "EventBus"

    Component {
        id: eventComponent
        TesEvent {}
    }
    Component {
        id: spyComponent
        SignalSpy { signalName: "triggered" }
    }

    function makeEvent(name) {
        var event = createTemporaryObject(eventComponent, testCase, {name: name})
        var spy = createTemporaryObject(spyComponent, testCase, {target: event})
        return {event: event, spy: spy}
    }

    function test_postReachesRegistrationsOfTheExactName() {
        var a = makeEvent("checkUpdate")
        var b = makeEvent("CheckUpdate")
        TesEventBus.registerEvent(a.event)
        TesEventBus.registerEvent(b.event)
        TesEventBus.registerEvent(a.event)

        TesEventBus.post("checkUpdate", {version: "26.1"})
        compare(a.spy.count, 2)
        compare(a.spy.signalArguments[0][0].version, "26.1")
        compare(b.spy.count, 0)

        TesEventBus.post("nobodyListens")
        TesEventBus.post("CheckUpdate")
        compare(b.spy.count, 1)
        compare(Object.keys(b.spy.signalArguments[0][0]).length, 0)

        // Unregistering removes one registration at a time; a missing one is ignored.
        TesEventBus.unRegisterEvent(a.event)
        TesEventBus.post("checkUpdate")
        compare(a.spy.count, 3)
        TesEventBus.unRegisterEvent(a.event)
        TesEventBus.unRegisterEvent(a.event)
        TesEventBus.post("checkUpdate")
        compare(a.spy.count, 3)
        TesEventBus.unRegisterEvent(b.event)
    }

    function test_destroyedEventIsNotReached() {
        var event = eventComponent.createObject(testCase, {name: "gone"})
        TesEventBus.registerEvent(event)
        event.destroy()
        wait(0)
        TesEventBus.post("gone")
        var fresh = makeEvent("gone")
        TesEventBus.registerEvent(fresh.event)
        TesEventBus.post("gone")
        compare(fresh.spy.count, 1)
        TesEventBus.unRegisterEvent(fresh.event)
    }

    function test_registrationDuringPostAppliesFromTheNextPost() {
        var first = makeEvent("late")
        var second = makeEvent("late")
        first.event.triggered.connect(function() {
            TesEventBus.registerEvent(second.event)
            TesEventBus.unRegisterEvent(first.event)
        })
        TesEventBus.registerEvent(first.event)
        TesEventBus.post("late")
        compare(first.spy.count, 1)
        compare(second.spy.count, 0)
        TesEventBus.post("late")
        compare(first.spy.count, 1)
        compare(second.spy.count, 1)
        TesEventBus.unRegisterEvent(second.event)
    }

    function test_nameNotifiesOnlyOnChange() {
        var event = createTemporaryObject(eventComponent, testCase)
        var spy = createTemporaryObject(spyComponent, testCase, {target: event, signalName: "nameChanged"})
        event.name = ""
        compare(spy.count, 0)
        event.name = "a"
        event.name = "a"
        compare(spy.count, 1)
    }
}
