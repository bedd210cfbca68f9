/*
 * Tests the help window and the about window by looking at what they would send out of the
 * program. Presses and clicks go to a clinic's platform, which records the addresses opened, the
 * programs started and the dialogs run, and the tests read those lists back. One clinic serves the
 * whole class, so init empties the address and program lists and takes out the settings and
 * assistant files the tests add. A setting written with ajustar has to be in place before the
 * address, press or window that depends on it.
 */
#include "core/ZUVwAcerca.h"
#include "core/ZUVwAyudas.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "fixtures/ClinicaPrueba.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using core::Ayudas;

namespace
{

// Writes one setting into the [General] section of Conexiones.ini.
void ajustar(const QString &clave, const QString &valor)
{
    // The whole file is read, edited as a list of lines and written back. Old lines of the key go
    // first, so setting a key twice leaves one line. ajustar("AyudaCiudad", "Cali") on a file that
    // starts with "[General]" gives "[General]", then "AyudaCiudad=Cali", then the rest.
    QFile ini(data::Conexiones::rutaIni());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Carriage returns are dropped because the search for the section compares whole lines:
    // "[General]\r" would not equal "[General]". The file is written back with bare line feeds.
    QStringList lineas = QString::fromUtf8(ini.readAll()).remove('\r').split('\n');
    ini.close();
    // The "=" belongs to the prefix, so a longer key that merely begins with this one keeps its
    // line. Lines are removed in whatever section they stand.
    lineas.erase(std::remove_if(lineas.begin(), lineas.end(),
                                [&](const QString &l) { return l.startsWith(clave + '='); }),
                 lineas.end());
    // Looked up after the removal, since lines taken out above the section would have shifted its
    // index.
    const int general = int(lineas.indexOf("[General]"));
    QVERIFY(general >= 0);
    // A null value stops here and leaves the key absent, which is how init clears settings. An
    // empty but non-null value would still write "key=".
    if (!valor.isNull())
        lineas.insert(general + 1, clave + '=' + valor);
    // Truncate matters when the new text is shorter than the old one, whose tail would otherwise
    // stay in the file.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(lineas.join('\n').toUtf8());
}

} // namespace

class TstAyudas : public QObject
{
    Q_OBJECT

    QScopedPointer<ClinicaPrueba> m_clinica;
    // What the help window handed to the desktop.
    QList<QUrl> &abiertas() { return m_clinica->plataforma()->direcciones; }
    // Paths alone, in the order started. Arguments and working folder are checked on the recorded
    // entry itself.
    QStringList iniciados() const
    {
        QStringList programas;
        for (const auto &p : m_clinica->plataforma()->programas)
            programas << p.programa;
        return programas;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica.reset(new ClinicaPrueba);
        QVERIFY(m_clinica->valida());
    }

    // Qt Test runs this before every row of a data-driven test, so one row's setting does not
    // reach the next.
    void init()
    {
        m_clinica->plataforma()->direcciones.clear();
        m_clinica->plataforma()->programas.clear();
        ajustar("AyudaServidor", QString());
        for (const char *clave : {"AyudaLineaNacional", "AyudaLineaMensajeria", "AyudaLineaLocal",
                                  "AyudaCiudad", "AyudaSitioNombre"})
            ajustar(clave, QString());
        // Puts the four assistants back to "not set and not installed": asistenteDeAjustes leaves
        // a setting behind and asistentePresenteSeInicia leaves a file. Removing a file that is
        // not there just returns false.
        for (int n = 1; n <= 4; ++n) {
            ajustar(QString("AyudaAsistencia%1").arg(n), QString());
            QFile::remove(m_clinica->programa() + QString("Plugins ASIS-AR%1.exe").arg(n));
        }
    }

    // The indexes missing between 3 and 8 are the assistants, tested further down, and 12 is
    // covered by botonSinAccion.
    void enlaces_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("clave");
        QTest::newRow("Tutoriales") << 1 << "ir.zuv.tuto";
        QTest::newRow("Documentación") << 2 << "ir.zuv.docs";
        QTest::newRow("Asistencia remota") << 3 << "ir.zuv.asisremot";
        QTest::newRow("Asistencia web") << 8 << "ir.zuv.asisweb";
        QTest::newRow("Asistencia presencial") << 9 << "ir.zuv.asispres";
        QTest::newRow("Sitio") << 10 << "ir.zuv.web";
        QTest::newRow("Escribirle") << 11 << "ir.zuv.cont";
        QTest::newRow("Facebook") << 13 << "ir.zuv.fb";
        QTest::newRow("Twitter") << 14 << "ir.zuv.twt";
    }
    void enlaces()
    {
        QFETCH(int, indice);
        QFETCH(QString, clave);
        // pulsar is static, so the button's action is tested without building a window.
        Ayudas::pulsar(indice);
        QCOMPARE(abiertas().size(), 1);
        const QUrl u = abiertas().first();
        QCOMPARE(u.scheme(), QString("https"));
        QCOMPARE(u.path(), QString("/services/apps.zuv/service.php"));
        // The key has to be the very end of the address. The host is left out of this test, as it
        // depends on the setting that servidorDeAjustes covers.
        QVERIFY2(u.toString().endsWith("?n=" + clave), qPrintable(u.toString()));
        QVERIFY(iniciados().isEmpty());
    }

    // An index without an action must be ignored quietly: neither an address nor a program is
    // recorded.
    void botonSinAccion()
    {
        Ayudas::pulsar(12);
        Ayudas::pulsar(0);
        QVERIFY(abiertas().isEmpty());
        QVERIFY(iniciados().isEmpty());
    }

    void servidorDeAjustes_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("direccion");
        // Qt Test calls a data function before init, so this reads the settings as the previous
        // test left them. It holds as long as no earlier test leaves AyudaServidor set.
        const QString predeterminada =
            Ayudas::direccion("ir.zuv.tuto").toString(); // with no setting
        // The port is kept, and the final slash of the setting does not become a double slash in
        // the path.
        QTest::newRow("https propio")
            << "https://ayuda.clinica.example:8443/"
            << "https://ayuda.clinica.example:8443/services/apps.zuv/service.php?n=ir.zuv.tuto";
        // This row and the next two cover the ways back to the default server: a scheme other than
        // https, no scheme at all, and https without a host.
        QTest::newRow("http rechazado") << "http://ayuda.example" << predeterminada;
        QTest::newRow("sin esquema") << "ayuda.example" << predeterminada;
        QTest::newRow("basura") << "https://" << predeterminada;
    }
    void servidorDeAjustes()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, direccion);
        // The fallback rows compare the result with the program's own default, which would agree
        // with itself even if it were not https. This check pins the scheme down.
        QVERIFY(direccion.startsWith("https://"));
        ajustar("AyudaServidor", ajuste);
        QCOMPARE(Ayudas::direccion("ir.zuv.tuto").toString(), direccion);
    }

    // Buttons 4 to 7 stand for assistants 1 to 4, the button's index less 3. With the file
    // missing, the press ends on the same page as button 3.
    void asistenteAusenteAbreLaPagina()
    {
        Ayudas::pulsar(5); // "2": Plugins ASIS-AR2.exe is not there
        QVERIFY(iniciados().isEmpty());
        QCOMPARE(abiertas().size(), 1);
        QVERIFY(abiertas().first().toString().endsWith("?n=ir.zuv.asisremot"));
    }

    void asistentePresenteSeInicia()
    {
        // An empty file is enough, as the program is looked for by its presence and the platform
        // records the start.
        const QString programa = m_clinica->programa() + "Plugins ASIS-AR1.exe";
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Ayudas::pulsar(4); // "1"
        QCOMPARE(iniciados(), QStringList{programa});
        // Without arguments, in the program folder.
        const auto &iniciado = m_clinica->plataforma()->programas.first();
        QVERIFY(iniciado.argumentos.isEmpty());
        QCOMPARE(iniciado.carpeta, data::Carpetas::programa());
        QVERIFY(abiertas().isEmpty());
    }

    void asistenteDeAjustes()
    {
        // A folder of its own, so the path can only have come from the setting and not from the
        // program folder. It is deleted when the test returns.
        QTemporaryDir otra;
        const QString programa = otra.path() + "/asistente";
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The setting carries the assistant's number and the calls below carry the button's: 7 - 3
        // = 4.
        ajustar("AyudaAsistencia4", programa);
        QCOMPARE(Ayudas::programaBoton(7), programa);
        Ayudas::pulsar(7);
        QCOMPARE(iniciados(), QStringList{programa});
        // The defined path of the others is unchanged.
        QCOMPARE(Ayudas::programaBoton(6), m_clinica->programa() + "Plugins ASIS-AR3.exe");
        // A link button has no program, so its path is empty. Button 6 above does get a path
        // although its file is absent, so programaBoton answers without checking that the file
        // exists.
        QCOMPARE(Ayudas::programaBoton(3), QString());
    }

    void ventana()
    {
        core::ZUVwAyudas w;
        QCOMPARE(w.objectName(), QString("ZUVwAyudas"));
        QCOMPARE(w.size(), QSize(420, 661));
        QCOMPARE(w.findChild<QLabel *>("FormBarraTituloTXT")->text(), QString("Ayudas"));
        QCOMPARE(w.findChild<QPushButton *>("FormCerrar")->toolTip(), QString("Ctrl + Q"));
        QCOMPARE(w.findChild<QLabel *>("Label8")->text(), QString("LÍNEA DE ATENCIÓN"));
        // findChild gives null for an index that has no button. Of the indexes 1 to 14 exactly one
        // has none.
        int botones = 0;
        for (int i = 1; i <= 14; ++i)
            botones += w.findChild<QPushButton *>(QString("Boton(%1)").arg(i)) != nullptr;
        QCOMPARE(botones, 13);
        auto *remota = w.findChild<QPushButton *>("Boton(3)");
        QCOMPARE(remota->geometry(), QRect(24, 344, 212, 40));
        QCOMPARE(remota->text(), QString("Asistencia remota"));
        QVERIFY(remota->toolTip().endsWith("?n=ir.zuv.asisremot"));
        QCOMPARE(w.findChild<QPushButton *>("Boton(6)")->toolTip(), QString("TeamViever®"));

        // Goes through the real button, unlike the tests that call pulsar, and so proves that the
        // window connects a click to the same action.
        w.findChild<QPushButton *>("Boton(2)")->click();
        QCOMPARE(abiertas().size(), 1);
        QVERIFY(abiertas().first().toString().endsWith("?n=ir.zuv.docs"));
    }

    // The support data a damaged settings file holds shows on one line, by
    // its start, as any text from a file: a phone number of ten million
    // characters took the window a minute to open and covered all of it; a
    // mark that turns text back to front or a control character acted on
    // the window. An ordinary value shows as written.
    void datosDeAjustes_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mostrado");
        const QString corte(QChar(0x2026));
        const QString raro(QChar::ReplacementCharacter);
        const QString mucho(10'000'000, 'A');
        // Marks of direction, a tab and Hebrew letters: what a settings file may
        // hold as text, two million characters within its 16 MB.
        const QString marcas = QString::fromUtf8("\u202E\u2067\t\u05D0ab\u200F").repeated(300'000);
        // One repetition is 7 characters: the two direction marks become replacement characters,
        // the tab a space, and the letter, "ab" and the last mark stay. Twelve repetitions make
        // 84, enough to cut at 80 and add the ellipsis.
        const QString marcasMostradas =
            (raro + raro + ' ' + QString::fromUtf8("\u05D0ab\u200F")).repeated(12).left(80) + corte;
        const struct {
            const char *clave, *control;
        } lugares[] = {{"AyudaLineaNacional", "Label11"},
                       {"AyudaLineaMensajeria", "Label13"},
                       {"AyudaLineaLocal", "Label16"},
                       {"AyudaSitioNombre", "Boton(10)"}};
        for (const auto &l : lugares) {
            QTest::addRow("%s de diez millones", l.clave)
                << l.clave << l.control << mucho << QString(80, 'A') + corte;
            QTest::addRow("%s con marcas", l.clave)
                << l.clave << l.control << marcas << marcasMostradas;
            QTest::addRow("%s corriente", l.clave)
                << l.clave << l.control << "+57 (604) 448-2210 ext. 12"
                << "+57 (604) 448-2210 ext. 12";
        }
        // The city has its own rows because its label changes the value: capitals, and a suffix
        // added after the cut, so the suffix shows even behind a value of ten million characters.
        QTest::newRow("AyudaCiudad de diez millones")
            << "AyudaCiudad"
            << "Label17" << mucho << QString(80, 'A') + corte + " (CENTRO DE SERVICIOS)";
        QTest::newRow("AyudaCiudad corriente") << "AyudaCiudad"
                                               << "Label17"
                                               << "Bogotá D.C."
                                               << "BOGOTÁ D.C. (CENTRO DE SERVICIOS)";
    }
    void datosDeAjustes()
    {
        QFETCH(QString, clave);
        QFETCH(QString, control);
        QFETCH(QString, valor);
        QFETCH(QString, mostrado);
        // Written before the window is built, so that the window finds it.
        ajustar(clave, valor);
        core::ZUVwAyudas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Looked up as a plain widget because AyudaSitioNombre shows on a button and the others on
        // labels.
        QWidget *donde = w.findChild<QWidget *>(control);
        QVERIFY(donde);
        const auto *etiqueta = qobject_cast<QLabel *>(donde);
        const auto *boton = qobject_cast<QPushButton *>(donde);
        QVERIFY(etiqueta || boton);
        QCOMPARE(etiqueta ? etiqueta->text() : boton->text(), mostrado);
        // The window's other texts stay where they are, readable.
        QCOMPARE(w.findChild<QLabel *>("Label8")->text(), QString("LÍNEA DE ATENCIÓN"));
        QVERIFY(w.findChild<QLabel *>("Label8")->isVisible());
    }

    // Modifiers have to match exactly: Ctrl+Shift+Q contains Ctrl+Q and still must not close the
    // window.
    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << true;
        QTest::newRow("Q") << int(Qt::Key_Q) << int(Qt::NoModifier) << false;
        QTest::newRow("Shift+Q") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Shift+Q")
            << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << false;
    }
    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, cierra);
        core::ZUVwAyudas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // F1 in the help window opens nothing: no second window appears.
        const int antes = int(QApplication::topLevelWidgets().size());
        // Sent to a button, not to the window, so the shortcut has to work while a child has the
        // focus. The window lives on the stack and is only hidden by closing, so it still counts
        // as a top-level widget and the count is the same in the closing rows.
        QTest::keyClick(w.findChild<QPushButton *>("Boton(1)"), Qt::Key(tecla),
                        Qt::KeyboardModifiers(modificadores));
        QCOMPARE(!w.isVisible(), cierra);
        QCOMPARE(int(QApplication::topLevelWidgets().size()), antes);
    }

    // Esc follows the state of the close button: while that is disabled, the key does nothing.
    void cerrarDeshabilitadoNoCierra()
    {
        core::ZUVwAyudas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QPushButton *>("FormCerrar")->setEnabled(false);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }

    void acercaDe()
    {
        core::ZUVwAcerca w;
        QCOMPARE(w.objectName(), QString("ZUVwAcerca"));
        QCOMPARE(w.size(), QSize(868, 480));
        QCOMPARE(w.findChild<QLabel *>("FormBarraTituloTXT")->text(), QString("Clinara"));
        QCOMPARE(w.findChild<QLabel *>("Software(0)")->text(), QString("Clinara"));
        QCOMPARE(w.findChild<QLabel *>("Software(1)")->text(), QString("Quorvanta ZUV®"));
        // Product name, the build's version and the program file's date.
        const QString version = w.findChild<QLabel *>("Software(4)")->text();
        // The running program is the test itself, so its own file date is expected. A file of 5
        // March 2026 gives "05032026".
        const QString fecha =
            QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString("ddMMyyyy");
        QCOMPARE(version, QString("Quorvanta ZUV-KX %1.%2").arg(CLINARA_VERSION, fecha));

        // Only the brand line, the logo and ". . ." open pages.
        for (int i : {0, 2, 3, 4})
            QTest::mouseClick(w.findChild<QLabel *>(QString("Software(%1)").arg(i)),
                              Qt::LeftButton);
        // The labels without a link are clicked first, while the list is still empty. The three
        // clicks after it fix the order checked below: 0 is the brand line, 1 the logo, 2 ". . .".
        QVERIFY(abiertas().isEmpty());
        QTest::mouseClick(w.findChild<QLabel *>("Software(1)"), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QLabel *>("Image1"), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QLabel *>("Label1"), Qt::LeftButton);
        QCOMPARE(abiertas().size(), 3);
        for (const QUrl &u : abiertas())
            QCOMPARE(u.scheme(), QString("https"));
        QCOMPARE(abiertas().at(2).path(), QString("/pasion"));
        QCOMPARE(abiertas().at(1).path(), QString());
    }

    void acercaDeF1AtenuaYMuestraAyuda()
    {
        core::ZUVwAcerca w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PlataformaPrueba &plataforma = *m_clinica->plataforma();
        // init does not clear the list of dialogs, so it is emptied here.
        plataforma.dialogos.clear();
        double opacidadDurante = 1.0;
        bool ayudaVista = false;
        const auto alEjecutar = plataforma.alEjecutar;
        // Stands in for running the dialog: it looks at both windows at the moment the help would
        // be open and returns at once. It refers to locals of this test, so the saved handler has
        // to be put back before they go out of scope.
        plataforma.alEjecutar = [&](QDialog &d) {
            ayudaVista = qobject_cast<core::ZUVwAyudas *>(&d) != nullptr;
            opacidadDurante = w.windowOpacity();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(&w, Qt::Key_F1);
        plataforma.alEjecutar = alEjecutar;
        // The help window, with the about window dimmed while it is open.
        QCOMPARE(plataforma.dialogos, QStringList{"ZUVwAyudas"});
        QVERIFY(ayudaVista);
        // 100 / 255 is about 0.392. The margin allows for rounding in the stored opacity.
        QVERIFY(qAbs(opacidadDurante - 100.0 / 255.0) < 0.01);
        QCOMPARE(w.windowOpacity(), 1.0);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TstAyudas)
#include "tst_ayudas.moc"
