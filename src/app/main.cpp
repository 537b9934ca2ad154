#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("ZR4-Equipment editor");
  label.show();
  return QApplication::exec();
}
