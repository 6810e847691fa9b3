// The photo and project pickers on the pages opNewProject and opOpenProjects: their
// controls in pnlPhotoPicker and pnlProjectPicker, the folders they start in, the view
// styles and what a selection writes into Edit1 to Edit4.

#include "app/forms/fImage.h"

void TfrmImage::CreatePickers() {}

void TfrmImage::SetUpPickers(const QString&, const QString&) {}

void TfrmImage::ShowPicker(int) {}

void TfrmImage::RadioButton1Click(QObject*) {}

void TfrmImage::RadioButton3Click(QObject*) {}

void TfrmImage::RadioButton4Click(QObject*) {}

void TfrmImage::RadioButton8Click(QObject*) {}
