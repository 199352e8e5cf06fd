// The HTTP helper from QML: the callable type is creatable, the interceptor sees the request,
// and a refused connection reaches the QML handlers as start, error (status 0), finish.
import QtQuick 2.15
import QtTest 1.15
import Tessella 1.0

TestCase {
    id: testCase
    name: "NetworkQml"

    property var events: []
    property var intercepted: null

    TesNetworkCallable {
        id: callable
        onStart: events.push("start")
        onError: function(status, errorString, result) { events.push("error:" + status) }
        onSuccess: function(result) { events.push("success") }
        onFinish: events.push("finish")
    }

    function test_refusedConnectionFromQml() {
        TesNetwork.setInterceptor(function(request) { testCase.intercepted = request.url })
        // Port 1 on the loopback is not listening: the connection is refused at once.
        TesNetwork.get("http://127.0.0.1:1/x").setRetry(1).go(callable)
        tryVerify(function() { return events.indexOf("finish") >= 0 }, 10000)
        compare(events, ["start", "error:0", "finish"])
        compare(intercepted, "http://127.0.0.1:1/x")
        TesNetwork.setInterceptor(undefined)
    }
}
