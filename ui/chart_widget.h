#pragma once

#include <functional>

#include <QChartView>

#include "charts/chart_surface.h"
#include "output/input_files.h"

class Dialogs;
class QAction;

// A chart area: draws a chart surface with Qt Charts, says when it is
// clicked (or, with the focus, when Space or Enter is pressed, which a
// keyboard user does in place of the click), and on a right-click offers to
// save the chart as an image for a publication. It only maps the surface's
// settings and points to the drawing; what is drawn is decided by the surface.
class ChartWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartWidget(Dialogs& dialogs, QWidget* parent = nullptr);

    // Draws the surface anew and shows or hides the area as the surface says.
    void Render(const ChartSurface& surface);
    // Shows a chart a window made itself (one with more series than a
    // surface holds), which the area then owns; `title` names it in a saved
    // SVG or PDF image.
    void ShowChart(QChart* drawn, const std::string& title);
    // The surface last drawn.
    const ChartSurface& Shown() const { return shown_; }
    // The data files of what the chart shows, asked for when an image is
    // saved: it is never written over one of them. None by default.
    void SetDataFiles(std::function<InputFiles()> dataFiles) { dataFiles_ = std::move(dataFiles); }

    // Writes the chart as it is drawn now to a PNG, SVG or PDF file, chosen by
    // the file name's ending, whole or not at all. Gives an empty text when it
    // worked, else what went wrong.
    QString WriteImage(const QString& path);

    // The folder and name the dialog of "Save chart as image..." opens with;
    // none (the dialog's own choice) unless a window gives one.
    void SetSuggestedImagePath(const QString& path) { suggestedImagePath_ = path; }

signals:
    void clicked();
    // "Save chart as image..." wrote the image to `path`.
    void imageSaved(const QString& path);

public slots:
    // "Save chart as image...": asks for the file name and writes the image.
    void SaveChartAsImage();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Draws the chart, and a focus frame around it while it has the focus.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the plot area of the chart on whole pixels, so that each
    // grid line is drawn as one sharp row of pixels.
    void SnapPlotArea(QChart* drawn);

    Dialogs& dialogs_;
    std::function<InputFiles()> dataFiles_;
    ChartSurface shown_;
    QAction* saveImage_ = nullptr;
    QString suggestedImagePath_;
    bool pressed_ = false;
};
