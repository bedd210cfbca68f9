/*
 * Tests the error report from its written line to its window. Most tests build a temporary clinic,
 * call proErrorRegistrar and then read SE.log back from the clinic's program folder, or look at
 * the modal window through a callback set up before the call. The log side covers the ten-field
 * line, its escaping, appending, and what happens when the name SE.log is not a regular file. The
 * window side covers its texts, the dimming of its owner, the refresh code left in the session,
 * and how ZUVwSysME expands and collapses. Session state is shared by the whole process, so it is
 * reset before each test.
 */
#include "core/CierreModal.h"
#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/ZUVwSysME.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/ErrorEstandar.h"
#include "ui/BotonPlano.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace core;

namespace
{
// A log that cannot be opened reads as empty, so a missing file shows up as a failed count or
// comparison in the calling test.
QByteArray leerLog(const ClinicaPrueba &c)
{
    QFile f(c.programa() + "SE.log");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Finds the backdrop among the top-level widgets by object name. One that exists but is hidden
// counts as absent, so nullptr means that nothing is being dimmed this way right now.
QWidget *fondoVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "APLwSysLB" && w->isVisible())
            return w;
    return nullptr;
}
} // namespace

// Checks made while the window is open are stored in locals by the callback and compared after the
// report returns. A QCOMPARE inside the lambda would leave only the lambda, and the test would run
// on.
class TstErrorRegistro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so a refresh code or user
    // name left by one case cannot reach the next.
    void init() { data::reiniciarSesion(); }

    void unaLineaDeDiezCampos()
    {
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        QVERIFY(c.valida());
        QFile::remove(c.programa() + "SE.log");
        // The description carries the field separator and a line break on purpose. Written raw, it
        // would give eleven fields and two lines.
        proErrorRegistrar(9000, "d|x\r\ny", "src", "APLwAPP", "proX", "ana", "SELECT ...", nullptr,
                          false);
        const QByteArray log = leerLog(c);
        QVERIFY(log.endsWith("\r\n"));
        QCOMPARE(log.count('\n'), 1);
        QCOMPARE(log.count('\r'), 1);
        // The closing CR LF is cut off first, so the last field ends with the description's own
        // final letter.
        const QList<QByteArray> campos = log.chopped(2).split('|');
        QCOMPARE(campos.size(), 10);
        QCOMPARE(campos.at(2), QByteArray("Clinara"));
        QCOMPARE(campos.at(3), QByteArray("APLwAPP"));
        QCOMPARE(campos.at(4), QByteArray("proX"));
        QCOMPARE(campos.at(5), QByteArray("ana"));
        QCOMPARE(campos.at(6), QByteArray("SELECT ..."));
        QCOMPARE(campos.at(7), QByteArray("9000"));
        QCOMPARE(campos.at(8), QByteArray("src"));
        QVERIFY(campos.at(9).startsWith('d'));
        QVERIFY(campos.at(9).endsWith('y'));
        QVERIFY(QDate::fromString(QString::fromLatin1(campos.at(0)), "dd/MM/yyyy").isValid());
        QVERIFY(QTime::fromString(QString::fromLatin1(campos.at(1)), "hh:mm:ss").isValid());
        // The mask keeps the owner, user, group and other bits. Equality therefore also proves
        // that group and others have no access, which is mode 0600.
        QCOMPARE(QFile::permissions(c.programa() + "SE.log") & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // mostrar False logs only: nothing shown, refresh code untouched.
        QCOMPARE(data::sesion().refrescoPendiente(), 0);
    }

    // A field keeps the designer's text readable and exact: "||" is not "//".
    void campoLegibleYExacto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("concatenación")
            << "SELECT a || '/' || b FROM t" << QString::fromUtf8("SELECT a ¦¦ '/' ¦¦ b FROM t");
        // A pipe is written as a broken bar, so a broken bar already in the text needs a backslash
        // before it. Otherwise both would read back as a pipe.
        QTest::newRow("barra partida del texto")
            << QString::fromUtf8("a ¦ b | c") << QString::fromUtf8("a \\¦ b ¦ c");
        // The text holds single backslashes, and each is doubled. An undoubled one would be taken
        // as the start of an escape when read back.
        QTest::newRow("barra invertida") << "LIKE 'x\\%' ESCAPE '\\'"
                                         << "LIKE 'x\\\\%' ESCAPE '\\\\'";
        // Real line breaks become the two characters backslash and r or n. The last part of the
        // text is a literal backslash followed by n, which gets a doubled backslash and so stays
        // distinct from a line feed.
        QTest::newRow("saltos de línea") << "SELECT 1\r\nFROM t\nWHERE \\n"
                                         << "SELECT 1\\r\\nFROM t\\nWHERE \\\\n";
    }
    void campoLegibleYExacto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, escrito);
        // The same text goes in as description and as detail, so fields 9 and 6 must both carry
        // the same escaped form.
        const QString linea = lineaRegistro(QDateTime(QDate(2026, 12, 11), QTime(8, 0)), 1, texto,
                                            "src", "APLwAPP", "proX", "ana", texto);
        const QStringList campos = linea.split('|');
        QCOMPARE(campos.size(), 10);
        QCOMPARE(campos.at(6), escrito);
        QCOMPARE(campos.at(9), escrito);
        // Read back, it is the text as written.
        QString leido;
        // A small decoder independent of camposRegistro. A backslash consumes the character after
        // it: for backslash plus broken bar, the index steps onto the bar and the last branch
        // appends it unchanged, so the first test, which turns bare bars into pipes, does not see
        // it.
        for (int i = 0; i < escrito.size(); ++i) {
            const QChar c = escrito.at(i);
            if (c == QChar(0x00A6))
                leido += '|';
            else if (c != '\\')
                leido += c;
            else if (++i < escrito.size())
                leido += escrito.at(i) == 'r'   ? QChar('\r')
                         : escrito.at(i) == 'n' ? QChar('\n')
                                                : escrito.at(i);
        }
        QCOMPARE(leido, texto);
        // The program's own reader must undo the escaping too, and must split on the separators
        // without being misled by the text.
        const QStringList leidos = camposRegistro(linea);
        QCOMPARE(leidos.size(), 10);
        QCOMPARE(leidos.at(6), texto);
        QCOMPARE(leidos.at(9), texto);
        QCOMPARE(leidos.at(4), QString("proX"));
    }

    // Nothing removes the log here, so the count of three also relies on a new clinic starting
    // without logged lines.
    void anexaSinReescribir()
    {
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        proErrorRegistrar(1, "primero", "", "A", "p", "u", "", nullptr, false);
        proErrorRegistrar(2, "segundo", "", "A", "p", "u", "", nullptr, false);
        const QList<QByteArray> lineas = leerLog(c).split('\n');
        QCOMPARE(lineas.size(), 3); // two lines and the empty rest after the last CR LF
        QVERIFY(lineas.at(0).endsWith("primero\r"));
        QVERIFY(lineas.at(1).endsWith("segundo\r"));
    }

    void errorDeDatosSinValoresNiClaves()
    {
        // The short form logs the statement with its placeholders, never
        // the bound values nor the store's connection text.
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        // The short form is given no user name, so the name expected in the log has to come from
        // the session.
        data::sesion().ZUVGLvUsuarioNombre = "Administrador";
        // The table does not exist, so the statement is sure to fail, while its bound values
        // include a password that must stay out of the log.
        const data::ResultadoBd r = data::Bd::ejecutar(
            c.cadenaDatos(), "UPDATE TablaQueNoExiste SET Contraseña = ? WHERE Nombre = ?",
            {"secreto-muy-largo", "Administrador"});
        QVERIFY(!r.ok);
        proErrorRegistrar(r.error, "APLwUsuarios", "proGuardar", nullptr, false);
        const QByteArray log = leerLog(c);
        QCOMPARE(log.count('\n'), 1);
        QCOMPARE(log.chopped(2).split('|').size(), 10);
        QVERIFY(!log.contains("secreto-muy-largo"));
        QVERIFY(!log.contains(ClinicaPrueba::claveAdministrador()));
        QVERIFY(!log.contains("Password="));
        // The bars on both sides show that the name fills a whole field. Finding the bare name
        // would prove less, as it is also one of the bound values.
        QVERIFY(log.contains("|Administrador|"));
    }

    void carpetaNoEscribible()
    {
        // Root writes anywhere, so the folder is made unusable by being missing.
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        // Set after the clinic is built, so it replaces the program folder for the next report.
        // The variable belongs to the whole process and is pointed back at the clinic before the
        // second half.
        qputenv("CLINARA_HOME", QByteArray("/nonexistent/clinara/carpeta"));
        proErrorRegistrar(5, "x", "", "A", "p", "u", "", nullptr, false);
        QVERIFY(!QFile::exists("/nonexistent/clinara/carpeta/SE.log"));
        // ...and a log that is a folder: the line is lost, the call returns.
        qputenv("CLINARA_HOME", c.programa().toUtf8());
        QDir(c.programa()).mkdir("SE.log");
        // Must be set up before the report, which does not return until its modal window is
        // closed. Without it the test would wait for a user.
        cerrarModalAlAbrir();
        proErrorRegistrar(5, "x", "", "A", "p", "u", "", nullptr, true);
        QCOMPARE(data::sesion().refrescoPendiente(), 6); // the window still came up
    }

    // Only a regular file takes a report. Anything else under the log's name
    // is refused at once, left as it was, and named on standard error; a pipe
    // never holds the program up, and a link's target is never written.
    void objetoBajoElNombre_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<bool>("anota");
        QTest::newRow("archivo común") << "archivo" << true;
        QTest::newRow("tubería con lector") << "tubería con lector" << false;
        QTest::newRow("tubería sin lector") << "tubería sin lector" << false;
        QTest::newRow("enlace a un archivo") << "enlace a un archivo" << false;
        QTest::newRow("enlace a nada") << "enlace a nada" << false;
        QTest::newRow("carpeta") << "carpeta" << false;
    }
    void objetoBajoElNombre()
    {
        QFETCH(QString, objeto);
        QFETCH(bool, anota);
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        const QString log = c.programa() + "SE.log";
        const QString destino = c.programa() + "otro.txt";
        QFile::remove(log);
        QFile::remove(destino);
        const QByteArray nombre = QFile::encodeName(log);
        // Stays at -1 except in the row with a pipe reader, and so decides later whether there is
        // a pipe to check and close.
        int lector = -1;
        if (objeto == "archivo") {
            QFile f(log);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes\r\n");
            f.close();
            QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner);
        } else if (objeto.startsWith("tubería")) {
            QCOMPARE(::mkfifo(nombre.constData(), 0600), 0);
            if (objeto.endsWith("con lector")) {
                // Without O_NONBLOCK, opening a pipe for reading waits for a writer, and the test
                // would stop here before reaching the report.
                lector = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK);
                QVERIFY(lector >= 0);
            }
        } else if (objeto == "enlace a un archivo") {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("intacto");
            f.close();
            QVERIFY(QFile::link(destino, log));
        } else if (objeto == "enlace a nada") {
            // The target was removed above, so the link dangles. Opening it with plain creation
            // flags would make the target file.
            QVERIFY(QFile::link(destino, log));
        } else {
            QVERIFY(QDir(c.programa()).mkdir("SE.log"));
        }

        // Created after the preparation and read right after the report, so the captured text
        // belongs to the report alone.
        ErrorEstandar error;
        proErrorRegistrar(7, "falla anotada", "", "A", "p", "u", "", nullptr, false);
        const QString dicho = error.texto();

        if (anota) {
            QVERIFY2(dicho.isEmpty(), qPrintable(dicho));
            const QByteArray leido = leerLog(c);
            // The earlier content must still lead the file, which shows that the report is
            // appended and does not truncate.
            QVERIFY(leido.startsWith("antes\r\n"));
            QVERIFY(leido.endsWith("falla anotada\r\n"));
            QCOMPARE(QFile::permissions(log) & 0x7777,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            return;
        }
        QVERIFY2(dicho.contains("No se pudo escribir el registro de errores") &&
                     dicho.contains("SE.log"),
                 qPrintable(dicho));
        if (lector >= 0) {
            char b[64];
            // Zero means the writing end is closed, and -1 that the empty pipe has nothing to
            // give. Either way no byte arrived; a positive count would be report text.
            QVERIFY(::read(lector, b, sizeof b) <= 0); // nothing went down the pipe
            ::close(lector);
        }
        if (objeto == "enlace a un archivo") {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("intacto"));
        }
        if (objeto == "enlace a nada")
            QVERIFY(!QFileInfo::exists(destino)); // not made through the link
        // The object must not have been replaced by a regular file. The link test comes first
        // because isFile follows links and would be true for a link to a file.
        QVERIFY(QFileInfo(log).isSymLink() || !QFileInfo(log).isFile());
    }

    // Codes 0, 5 and 7 become 6, while 10 and 40 survive, so a report does not overwrite those
    // pending refreshes. The rows do not fix what happens to 8 and 9.
    void codigoRefrescar_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("despues");
        QTest::newRow("nada pendiente") << 7 << 6;
        QTest::newRow("sin iniciar") << 0 << 6;
        QTest::newRow("entrada guardada") << 10 << 10;
        QTest::newRow("pendientes") << 40 << 40;
        QTest::newRow("otra ventana") << 5 << 6;
    }
    void codigoRefrescar()
    {
        QFETCH(int, antes);
        QFETCH(int, despues);
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        data::sesion().pedirRefresco(antes);
        QString visto;
        cerrarModalAlAbrir([&](QWidget *w) { visto = w->objectName(); });
        proErrorRegistrar(3, "falla", "src", "APLwOpciones", "proX", "ana", "", nullptr, true);
        QCOMPARE(visto, QString("ZUVwSysME"));
        QCOMPARE(data::sesion().refrescoPendiente(), despues);
        QVERIFY(!ZUVwSysME::abierta()); // the single instance is released
    }

    void ventanaLlena()
    {
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        QStringList textos;
        bool sinFondo = false;
        // The first six entries are the visible texts in a fixed order. After them comes one entry
        // per label, either empty or a mark if the label shows the number or the account. The two
        // text boxes are not labels, but their whole contents are compared among the first six.
        cerrarModalAlAbrir([&](QWidget *w) {
            sinFondo = fondoVisible() == nullptr;
            textos << w->findChild<QPlainTextEdit *>("Text1")->toPlainText()
                   << w->findChild<QLabel *>("Label4")->text()
                   << w->findChild<QLabel *>("Label5")->text()
                   << w->findChild<QLabel *>("Label6")->text()
                   << w->findChild<QPlainTextEdit *>("Label7")->toPlainText()
                   << w->findChild<QLabel *>("FormBarraTituloTXT")->text();
            // Neither the number nor the account appears in the window.
            for (QLabel *l : w->findChildren<QLabel *>())
                textos << (l->text().contains("4321") || l->text().contains("cuentaUnica") ? "VISTO"
                                                                                           : "");
        });
        // Every argument has its own value, so two swapped fields would fail the comparison. With
        // no owner, no backdrop is expected either.
        proErrorRegistrar(4321, "descripcion", "origen", "ventana", "proceso", "cuentaUnica",
                          "detalle", nullptr, true);
        QVERIFY(sinFondo);
        QCOMPARE(textos.mid(0, 6), QStringList({"descripcion", "origen", "ventana", "proceso",
                                                "detalle", "Clinara"}));
        QVERIFY(!textos.contains("VISTO"));
    }

    // A report whose texts are far longer than any statement or path (a
    // clinic's query, a value the store quoted) shows their start in the
    // window; the log keeps them whole.
    void textoLargoEnLaVentana()
    {
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        QFile::remove(c.programa() + "SE.log");
        const QString largo = "SELECT " + QString(10'000'000, 'x');
        QString descripcion, detalle;
        cerrarModalAlAbrir([&](QWidget *w) {
            descripcion = w->findChild<QPlainTextEdit *>("Text1")->toPlainText();
            detalle = w->findChild<QPlainTextEdit *>("Label7")->toPlainText();
        });
        proErrorRegistrar(1, "no such column: " + largo, "", "A", "p", "u", largo, nullptr, true);
        // The window shows 4000 characters plus an ellipsis, 4001 in all. In the description the
        // 16 characters of the prefix count towards the limit, leaving 3984 for the statement.
        QCOMPARE(detalle, largo.left(4000) + QChar(0x2026));
        QCOMPARE(descripcion, ("no such column: " + largo).left(4000) + QChar(0x2026));
        QVERIFY(leerLog(c).contains(largo.toLatin1()));
    }

    void dialogoAtenuado()
    {
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        QDialog opciones;
        opciones.setObjectName("APLwOpciones");
        opciones.show();
        // No real opacity is negative, so the comparison fails if the callback does not run.
        double alfaDurante = -1;
        bool sinFondo = false;
        QWidget *padre = nullptr;
        cerrarModalAlAbrir([&](QWidget *w) {
            alfaDurante = opciones.windowOpacity();
            sinFondo = fondoVisible() == nullptr;
            padre = w->parentWidget();
        });
        proErrorRegistrar(1, "x", "", "APLwOpciones", "p", "u", "", &opciones, true);
        // A dialog is dimmed itself, to 100/255 or about 0.39, and no backdrop appears. Rounding
        // back to the 0-255 scale avoids comparing fractions exactly.
        QCOMPARE(qRound(alfaDurante * 255), 100);
        QVERIFY(sinFondo);
        QCOMPARE(padre, &opciones); // centred on its owner
        QCOMPARE(opciones.windowOpacity(), 1.0);
    }

    // For owners with these object names the dimming comes from a separate backdrop laid over the
    // window, and not from the window's own opacity.
    void ventanasPrincipalesSobreFondo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("principal") << "APLwAPP";
        QTest::newRow("inicio") << "ZUVwIniciarSesion";
        QTest::newRow("editor") << "APLwDocumentos";
    }
    void ventanasPrincipalesSobreFondo()
    {
        QFETCH(QString, nombre);
        ClinicaPrueba c(QString(), /*ventanasDeError=*/true);
        QWidget principal;
        principal.setObjectName(nombre);
        principal.setWindowFlag(Qt::FramelessWindowHint);
        principal.setGeometry(8, 0, 600, 415);
        principal.show();
        QRect areaFondo;
        double alfa = 0;
        // Without a visible backdrop the rectangle stays null and the opacity 0, so both
        // comparisons below fail.
        cerrarModalAlAbrir([&](QWidget *) {
            if (QWidget *f = fondoVisible()) {
                areaFondo = f->geometry();
                alfa = f->windowOpacity();
            }
        });
        proErrorRegistrar(1, "x", "", nombre, "p", "u", "", &principal, true);
        QCOMPARE(areaFondo, principal.frameGeometry());
        QCOMPARE(qRound(alfa * 255), 100);
        // The report also leaves its code and the owner's area in the session. The area is text
        // holding x, y, width and height, converted from pixels to twips.
        QCOMPARE(data::sesion().ZUVGLvVentanaModalCodigo, 6);
        QCOMPARE(data::sesion().ZUVGLvVentanaModalArea,
                 areaTexto(ui::Twips::dePixeles(principal.frameGeometry().x()),
                           ui::Twips::dePixeles(principal.frameGeometry().y()),
                           ui::Twips::dePixeles(principal.frameGeometry().width()),
                           ui::Twips::dePixeles(principal.frameGeometry().height())));
        // Polled, because the backdrop may need a turn of the event loop to go after the report
        // has returned.
        QTRY_VERIFY(fondoVisible() == nullptr);
        QCOMPARE(principal.windowOpacity(), 1.0);
    }

    // Drives the window directly, without a report. Expanding adds 2240 twips of height (6225 to
    // 8465), and collapsing takes them away again. The caption after collapsing differs from the
    // initial one, so a full cycle is needed to see all three.
    void expandirPlegar()
    {
        ZUVwSysME v;
        auto *boton = v.findChild<ui::BotonPlano *>("BotonMostrar");
        QVERIFY(boton);
        QCOMPARE(boton->text(),
                 QString("Mostrar información técnica para Asistencia de Quorvanta"));
        QCOMPARE(v.height(), ui::Twips::aPixeles(6225));
        QCOMPARE(v.width(), ui::Twips::aPixeles(9000));
        boton->click();
        QVERIFY(v.expandido());
        QCOMPARE(v.height(), ui::Twips::aPixeles(8465));
        QCOMPARE(boton->text(), QString("&Ocultar"));
        // The border is a separate widget and has to be resized with the window after each toggle,
        // or it would frame the old height.
        QCOMPARE(v.borde()->geometry(), v.rect());
        boton->click();
        QVERIFY(!v.expandido());
        QCOMPARE(v.height(), ui::Twips::aPixeles(6225));
        QCOMPARE(boton->text(), QString("&Mostrar información de ayuda para los de Quorvanta"));
        QCOMPARE(v.borde()->geometry(), v.rect());
    }

    void controlesConNombre()
    {
        ZUVwSysME v;
        for (const char *nombre :
             {"FormBarraTitulo", "FormBarraTituloTXT", "FormCerrar", "FormBorder", "Label1",
              "Label2", "Label3(0)", "TextBorde1", "Text1", "BotonMostrar", "Label3(1)", "Label4",
              "Label3(2)", "Label5", "Label3(3)", "Label6", "Label3(4)", "Label7"})
            QVERIFY2(v.findChild<QWidget *>(nombre), nombre);
        QCOMPARE(v.findChild<QWidget *>("FormCerrar")->toolTip(), QString("Ctrl + Q"));
        QCOMPARE(v.findChild<QWidget *>("FormCerrar")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(v.findChild<QWidget *>("BotonMostrar")->cursor().shape(), Qt::PointingHandCursor);
        // The text shown before any report has filled the window.
        QCOMPARE(v.findChild<QLabel *>("Label4")->text(), QString("Ninguno"));
        // The rows below 6225 twips show only while expanded.
        QVERIFY(v.findChild<QWidget *>("Label3(4)")->y() >= v.height());
    }

    void bordeDelMensajeConElFoco()
    {
        ZUVwSysME v;
        v.show();
        // A widget gets keyboard focus only in an active window, so the colour checks cannot start
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        auto *borde = v.findChild<QFrame *>("TextBorde1");
        auto *texto = v.findChild<QPlainTextEdit *>("Text1");
        texto->setFocus();
        // The frame around the message changes colour when the text box gains focus, and returns
        // to light grey once focus moves to the button. Both are polled because focus changes
        // arrive as events.
        QTRY_COMPARE(borde->palette().color(QPalette::WindowText), QColor(168, 174, 189));
        v.findChild<QWidget *>("BotonMostrar")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(borde->palette().color(QPalette::WindowText), QColor(224, 224, 224));
    }
};

// This main creates a full QApplication, which the widgets need. The moc include must follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstErrorRegistro)
#include "tst_errorregistro.moc"
