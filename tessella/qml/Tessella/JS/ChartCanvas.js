// Runs the vendored Chart.js on a QML Canvas. The canvas has no DOM and the script engine no
// timers, so sizes come from the canvas item and every frame is drawn by the caller at the
// progress it animates; Chart.js itself never schedules anything.
.pragma library

// Chart.js is a UMD script: given a CommonJS module it exports its constructor there.
var exports = {};
var module = { exports: exports };
// Chart.js tells gradients and patterns from colour strings by the browser's classes; a QML
// canvas gradient is known by its colour stops, and QML has no patterns that Chart.js could use.
var CanvasGradient = { [Symbol.hasInstance]: function(value) { return !!value && typeof value.addColorStop === "function"; } };
var CanvasPattern = { [Symbol.hasInstance]: function(value) { return false; } };
Qt.include("Chart.js");
var Chart = module.exports;

function copyOf(object) {
    var result = {};
    for (var key in object)
        result[key] = object[key];
    return result;
}

// The caller's options with everything Chart.js would animate or size through the DOM off.
function canvasOptions(options) {
    var result = copyOf(options || {});
    result.responsive = false;
    result.responsiveAnimationDuration = 0;
    result.animation = copyOf(result.animation);
    result.animation.duration = 0;
    result.hover = copyOf(result.hover);
    result.hover.animationDuration = 0;
    return result;
}

// Puts every element back to where Chart.js starts its opening animation, then aims it at the
// data again, so that the next draws interpolate from the start to the data.
function replayFromStart(chart) {
    var count = (chart.data.datasets || []).length;
    for (var i = 0; i < count; ++i)
        chart.getDatasetMeta(i).controller.reset();
    chart.transition(1);
    chart.update();
}

// Qt's canvas draws an arc of a whole turn or more clockwise whichever way it was asked to turn,
// so the inner edge of a ring that fills the whole circle (a doughnut of one segment) winds as
// its outer edge does and the hole is filled too. A whole turn is drawn as two half turns, which
// keep their direction. The context is the chart's alone (one canvas, one chart).
function keepWholeTurnsDirection(context) {
    var arc = context.arc;
    if (arc.keepsWholeTurnsDirection)
        return;
    var turn = 2 * Math.PI;
    var split = function(x, y, radius, startAngle, endAngle, anticlockwise) {
        var sweep = anticlockwise ? startAngle - endAngle : endAngle - startAngle;
        if (sweep < turn)
            return arc.call(context, x, y, radius, startAngle, endAngle, anticlockwise);
        var half = anticlockwise ? -Math.PI : Math.PI;
        arc.call(context, x, y, radius, startAngle, startAngle + half, anticlockwise);
        return arc.call(context, x, y, radius, startAngle + half, startAngle + 2 * half, anticlockwise);
    };
    split.keepsWholeTurnsDirection = true;
    context.arc = split;
}

function build(context, config) {
    keepWholeTurnsDirection(context);
    var chart = new Chart(context, {
        type: config.type,
        data: config.data,
        options: canvasOptions(config.options)
    });
    // Rendering belongs to the canvas's paint: updates and events only change the models.
    chart.render = function() { return chart; };
    if (chart.canvas)
        replayFromStart(chart);

    return {
        chart: chart,
        draw: function(progress) {
            if (chart.canvas)
                chart.draw(progress);
        },
        resize: function() {
            var canvas = chart.canvas;
            if (!canvas)
                return;
            chart.width = Math.max(0, Math.floor(canvas.width));
            chart.height = Math.max(0, Math.floor(canvas.height));
            chart.update();
        },
        update: function() {
            if (chart.canvas)
                chart.update();
        },
        // A doughnut's hole as its last update laid it out; other charts have none.
        holeRadius: function() {
            return chart.innerRadius || 0;
        },
        bindEvents: function(receiver) {
            receiver(function(event) {
                var types = chart.options.events || [];
                if (!chart.canvas || types.indexOf(event.type) < 0)
                    return;
                chart.eventHandler({ type: event.type, chart: chart, native: event, x: event.x, y: event.y });
            });
        },
        destroy: function() {
            if (chart.canvas)
                chart.destroy();
        }
    };
}
