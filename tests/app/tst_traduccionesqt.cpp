/*
 * Loads the Spanish catalogue through the app's own function, then opens a file dialog and reads
 * the texts of its child widgets to see the translation at work.
 */
#include "app/Programa.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Qt's own dialogs speak Spanish once the program has loaded Qt's catalogue.
class TstTraduccionesQt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogoDeArchivosEnEspanol()
    {
        QVERIFY2(app::cargarTraduccionesQt(),
                 "falta el catálogo qt_es de Qt (paquete qt6-translations-l10n)");
        // A second call loads nothing more and keeps the answer.
        QVERIFY(app::cargarTraduccionesQt());

        QFileDialog dialogo(nullptr, "Abrir estructura");
        // A native dialog is drawn by the platform and would offer no Qt buttons or labels to
        // search.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.show();
        QStringList botones;
        // Mnemonic marks are stripped, so "&Abrir" compares as "Abrir".
        for (const QAbstractButton *b : dialogo.findChild<QDialogButtonBox *>()->buttons())
            botones << b->text().remove('&');
        // Sorting frees the comparison from the box's button order.
        botones.sort();
        QCOMPARE(botones, (QStringList{"Abrir", "Cancelar"}));
        QStringList etiquetas;
        for (const QLabel *l : dialogo.findChildren<QLabel *>())
            etiquetas << l->text().remove('&');
        QVERIFY2(etiquetas.contains("Ver en:") && etiquetas.contains("Nombre de fichero:"),
                 qPrintable(etiquetas.join('|')));
    }
};

// Widgets need the QApplication this macro creates.
QTEST_MAIN(TstTraduccionesQt)
#include "tst_traduccionesqt.moc"
