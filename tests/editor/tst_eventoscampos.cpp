/*
 * Drives the record-entry page through real key presses, clicks and focus changes, and checks what
 * each field shows, the value it holds in its tag, and whether the window counts the entry as
 * changed. Each test describes its fields with campo(), hands them to pagina(), which builds and
 * shows a window around them, and then looks widgets up by array name and row number. Searches
 * never reach a database, because consultorFijo() answers them from the typed value. init() and
 * cleanup() surround each data row, so a window, its page and the session date belong to one run
 * only.
 */
#include "core/Regional.h"
#include "data/Sesion.h"
#include "documents/ListasCampos.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/Controles.h"
#include "fixtures/ModoEntrada.h"
#include "fixtures/PlataformaPrueba.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSqlField>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace documents;
using editor::APLwDocumentos;

namespace
{

// A field row 1 cm from the left, one under the other, 6 cm wide.
CampoActual campo(const QString &objeto, int fila, const QString &formato = QString())
{
    // The name and title join the type and the row number, so campo("LSTDO", 2) is called "LSTDO2"
    // and names stay distinct as long as the rows do.
    CampoActual c;
    c.Campo = objeto + QString::number(fila);
    c.Titulo = c.Campo;
    c.Objeto = objeto;
    c.MLateral = twipsDeCentimetros(1);
    // Row 1 starts 2.5 cm down and row 6 at 12.5 cm. With fields 1 cm tall this leaves a 1 cm gap
    // between neighbours, so frames never overlap and a pop-up's position can be compared with its
    // own field.
    c.MSuperior = twipsDeCentimetros(0.5f + 2.0f * fila);
    c.TAncho = twipsDeCentimetros(6);
    c.TAlto = twipsDeCentimetros(1);
    c.Formato = formato;
    c.Tamano = "50";
    c.Requerido = true;
    c.Activo = true;
    return c;
}

// A store's reason longer than any field's width, as a server words it.
const QString kMotivoLargo =
    QStringLiteral("relation \"documentoconsultasdelaclinicaconunnombremuylargo\" does not "
                   "exist, LINE 1: SELECT cpoNombre FROM DocumentoConsultasDeLaClinica");

// What the designer SQL of a search returns in these tests: the value typed
// decides ("nada" finds nothing, "falla" is refused by the store).
ConsultorLista consultorFijo()
{
    // The query text and the other arguments are ignored; only the typed value matters. A value
    // such as "me" is not matched against the names: anything but the two special words gets both
    // cities.
    return [](const QString &, const QString &, const QString &valor, int) {
        data::ResultadoBd r;
        r.ok = valor != "falla";
        if (!r.ok)
            r.error.descripcion = kMotivoLargo;
        // "nada" leaves with ok still true and no rows, while "falla" leaves with ok false and a
        // reason. An empty result and a refused query are therefore two different answers to the
        // page.
        if (valor == "nada" || !r.ok)
            return r;
        for (const char *n : {"Bogotá", "Medellín"}) {
            // The field has to be appended before its value is set, since QSqlRecord ignores
            // setValue on an index it does not have.
            QSqlRecord fila;
            fila.append(QSqlField("Nombre", QMetaType(QMetaType::QString)));
            fila.setValue(0, n);
            r.filas << fila;
        }
        return r;
    };
}

} // namespace

// The field events on the record-entry window's page, with real keys, focus
// and clicks (offscreen).
class TstEventosCampos : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlataformaPrueba> m_plataforma;
    // The window is owned here; m_pagina is only a plain pointer into it and is never deleted by
    // the tests. Use it only while m_ventana is alive.
    std::unique_ptr<APLwDocumentos> m_ventana;
    PaginaCampos *m_pagina = nullptr;

    // A shown editor window holding one page of `campos`, rows from 1.
    PaginaCampos *pagina(const QList<CampoActual> &campos, int proceso = 1)
    {
        // Builds in a fixed order: window, mode, page, canned search, rows, then showing. A null
        // return means a row could not be built or the window did not become active, so callers
        // wrap the call in QVERIFY to stop before touching a page that is not ready.
        m_ventana = std::make_unique<APLwDocumentos>();
        ponerModo(*m_ventana, proceso);
        // The leading :: is needed because the member template control() below hides the fixture
        // function of the same name inside this class.
        m_pagina = new PaginaCampos(*m_ventana, ::control<QFrame>(*m_ventana, "DocumentoFRM"));
        // The canned search is installed before any row is built, so a list asked for at any later
        // point already gets the fixed answers.
        m_pagina->listas().fijarConsultor(consultorFijo());
        m_pagina->iniciarPagina();
        // Pre-increment makes the first row 1, so the number a test passes to control() is the
        // field's position in `campos` counted from 1.
        int i = 0;
        for (const CampoActual &c : campos)
            if (!m_pagina->construirFila(++i, c))
                return nullptr;
        m_pagina->terminarPagina();
        m_pagina->show();
        m_ventana->proFormDatos_Abrir(false);
        m_ventana->show();
        // Keyboard focus only settles in an active window. Without this wait the hasFocus() checks
        // and the keys sent to the focused widget would depend on timing.
        if (!QTest::qWaitForWindowActive(m_ventana.get()))
            return nullptr;
        return m_pagina;
    }

    // Looks up one element of a control array: control("LST", 2) finds row 2 of
    // "DocumentoOBJ_LST". The default type suits the one-line boxes; labels, buttons and frames
    // need their type spelled out, and QWidget will do when only the focus, palette or geometry
    // matters.
    template <class T = QLineEdit> T *control(const char *arreglo, int i) const
    {
        return m_pagina->control<T>(QString("DocumentoOBJ_") + arreglo, i);
    }

    // Forwards to the fixture so the tests can write tag(w). The tag is the value behind a box,
    // which may differ from the text the box displays.
    static QVariant tag(const QWidget *w) { return controles::tag(w); }

    // The frame's colour is read from its WindowText palette role, and converted so it can be
    // compared with the colour numbers the tests expect.
    static ui::ColorVB borde(const QWidget *marco)
    {
        return ui::vbColor(marco->palette().color(QPalette::WindowText));
    }

    // The page's pop-ups, by their object names.
    QFrame *listaFRM() const { return ::control<QFrame>(*m_pagina, "DocumentoLST_ListaFRM"); }
    QListWidget *listaLST() const
    {
        return ::control<QListWidget>(*m_pagina, "DocumentoLST_ListaLST");
    }
    QFrame *fechaFRM() const { return ::control<QFrame>(*m_pagina, "DocumentoLST_FechaFRM"); }
    QCalendarWidget *fechaFCH() const
    {
        return ::control<QCalendarWidget>(*m_pagina, "DocumentoLST_FechaFCH");
    }

    // isVisible() also requires every ancestor to be shown, so these two answers mean something
    // only after pagina() has shown the page and the window.
    bool listaAbierta() const { return listaFRM()->isVisible(); }
    bool calendarioAbierto() const { return fechaFRM()->isVisible(); }

private Q_SLOTS:
    // Qt Test calls this before each test function, and once per data row when there are several.
    void init()
    {
        m_plataforma = std::make_unique<PlataformaPrueba>();
        data::reiniciarSesion();
        // A fixed sign-in date makes results repeatable: a date field set to "HOY" and a calendar
        // opened for the first time both give 11 December 2026 whatever the real day is.
        data::sesion().ZUVGLvSesionFecha = QDate(2026, 12, 11);
    }

    // Runs after each row, also when a check failed half way. The window goes first, the pointer
    // into it is cleared next, and the platform fixture goes last, so it outlives the window that
    // was created after it.
    void cleanup()
    {
        m_ventana.reset();
        m_pagina = nullptr;
        m_plataforma.reset();
    }

    // Both field types answer to the same keys: a lower-case "s" and Enter open the pop-up, a
    // capital "S" and F4 do not. Two types by four keys make eight rows.
    void teclasAbrenEmergentes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("abre");
        for (const QString tipo : {"LSTDO", "FECHA"}) {
            const QByteArray t = tipo.toUtf8();
            // Below 256 a typed character, otherwise a key.
            QTest::newRow(t + " s") << tipo << int('s') << true;
            QTest::newRow(t + " Enter") << tipo << int(Qt::Key_Return) << true;
            QTest::newRow(t + " S") << tipo << int('S') << false;
            QTest::newRow(t + " F4") << tipo << int(Qt::Key_F4) << false;
        }
    }

    // One body serves lists and calendars; `lista` picks which box to press and which pop-up
    // should react. The configuration is the same for both types, so the box may or may not start
    // with text, and `antes` records whatever is there.
    void teclasAbrenEmergentes()
    {
        QFETCH(QString, tipo);
        QFETCH(int, tecla);
        QFETCH(bool, abre);
        CampoActual c = campo(tipo, 1);
        c.DatosCONFIG = "Uno;Dos";
        c.DatosPREDET = "Uno";
        QVERIFY(pagina({c}));
        const bool lista = tipo == "LSTDO";
        QLineEdit *caja = control(lista ? "LST" : "FCH", 1);
        const QString antes = caja->text();
        // The char overload sends the letter with its case, which is what separates "s" (115) from
        // "S" (83). Qt::Key_Return and Qt::Key_F4 lie far above 256 and go through the key
        // overload.
        if (tecla < 256)
            QTest::keyClick(caja, char(tecla));
        else
            QTest::keyClick(caja, Qt::Key(tecla));
        QCOMPARE(lista ? listaAbierta() : calendarioAbierto(), abre);
        // The other kind of pop-up must stay closed in every row, including those where nothing
        // opens.
        QCOMPARE(lista ? calendarioAbierto() : listaAbierta(), false);
        if (abre) {
            // The key opened the pop-up; it is not typed into the box too.
            QCOMPARE(caja->text(), antes);
            QCOMPARE(m_pagina->emergentes().ZUVDOCvListaIndice(), 1);
            // The focus may arrive a little after the pop-up shows, so it is waited for. In the
            // calendar it lands on some inner widget, hence the test for a descendant of the frame
            // instead of the frame itself.
            QTRY_VERIFY(lista ? listaLST()->hasFocus()
                              : fechaFRM()->isAncestorOf(QApplication::focusWidget()));
        }
    }

    // Digits typed on the open calendar, as a person writes a date, give the
    // date they spell in the order the field's format shows its parts; Enter
    // takes it. Digits that spell none take none: the calendar stays open and
    // the box keeps what it had. "<" is the Backspace.
    void digitosEnElCalendario_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QDate>("fecha"); // invalid: none
        // Day 16 cannot be a month, so a reading that swaps the two parts gives no date at all
        // instead of a wrong one that looks plausible.
        const QDate diciembre(2026, 12, 16);
        QTest::newRow("dd/mmm/yyyy") << "dd/mmm/yyyy"
                                     << "16/12/2026" << diciembre;
        QTest::newRow("sin formato") << QString() << "16/12/2026" << diciembre;
        QTest::newRow("cifras seguidas") << QString() << "16122026" << diciembre;
        // With no separators, six digits split in pairs: 16, 12, 26, and the two-digit year 26
        // means 2026.
        QTest::newRow("año de dos cifras seguidas") << QString() << "161226" << diciembre;
        QTest::newRow("guiones y año de dos cifras") << "dd-mm-yyyy"
                                                     << "16-12-26" << diciembre;
        // Both 1 and 2 could be a day or a month, so this row pins the order used without a
        // format: day first, giving 1 February.
        QTest::newRow("día y mes de una cifra") << QString() << "1/2/2026" << QDate(2026, 2, 1);
        QTest::newRow("año primero") << "yyyy-mm-dd"
                                     << "2026-12-16" << diciembre;
        QTest::newRow("año primero, seguidas") << "yyyy-mm-dd"
                                               << "20261216" << diciembre;
        QTest::newRow("mes primero") << "mm/dd/yyyy"
                                     << "12/16/2026" << diciembre;
        // The quoted "de" contains a d that is literal text and not a day part. Only the parts
        // outside the quotes set the order, here day, month, year.
        QTest::newRow("día de la semana y texto entre comillas") << "dddd d \"de\" mmmm \"de\" yyyy"
                                                                 << "16.12.2026" << diciembre;
        // The format shows no day, so it cannot give the whole order; the digits are then read as
        // day, month, year.
        QTest::newRow("formato sin día") << "mmmm yyyy"
                                         << "16/12/2026" << diciembre;
        // The four Backspaces remove "2026" and leave "16/12/", and the new digits complete it as
        // 16/12/2027.
        QTest::newRow("corregido con retroceso")
            << QString() << "16/12/2026<<<<2027" << QDate(2027, 12, 16);
        // From here on the rows expect no date. 31 February must not roll over into March, and a
        // missing or three-digit year must not be completed by guesswork.
        QTest::newRow("día que el mes no tiene") << QString() << "31/02/2026" << QDate();
        QTest::newRow("mes trece") << QString() << "16/13/2026" << QDate();
        QTest::newRow("sin año") << QString() << "16/12" << QDate();
        QTest::newRow("año de tres cifras") << QString() << "16/12/202" << QDate();
    }
    // Types the text one key at a time on the open calendar, presses Enter, and then checks either
    // that the date was taken or that nothing moved.
    void digitosEnElCalendario()
    {
        QFETCH(QString, formato);
        QFETCH(QString, tecleado);
        QFETCH(QDate, fecha);
        QVERIFY(pagina({campo("FECHA", 1, formato)}));
        QLineEdit *caja = control("FCH", 1);
        // The box must start empty, because the rows without a date prove their point by finding
        // it still empty at the end.
        QVERIFY(caja->text().isEmpty());
        clicComoPersona(control<QWidget>("FCHbtn", 1));
        QVERIFY(calendarioAbierto());
        // The keys below go to whichever widget has the focus, so typing may start only once the
        // focus is inside the calendar.
        QTRY_VERIFY(fechaFRM()->isAncestorOf(QApplication::focusWidget()));
        for (const QChar c : tecleado) {
            // The focused widget is asked for again before each key, so the typing follows the
            // focus if it moves between the calendar's inner widgets.
            QWidget *foco = QApplication::focusWidget();
            if (c == QLatin1Char('<'))
                QTest::keyClick(foco, Qt::Key_Backspace);
            else
                QTest::keyClicks(foco, QString(c));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A rejected text leaves three things as they were: the calendar open, the box empty and
        // the tag without a valid date.
        if (!fecha.isValid()) {
            QVERIFY(calendarioAbierto());
            QVERIFY(caja->text().isEmpty());
            QVERIFY(!tag(caja).toDate().isValid());
            return;
        }
        QVERIFY(!calendarioAbierto());
        QCOMPARE(tag(caja).toDate(), fecha);
        // A field without a format shows its date as dd/mm/yyyy, so 16 December 2026 reads
        // "16/12/2026".
        QCOMPARE(caja->text(), core::Format(fecha, formato.isEmpty() ? "dd/mm/yyyy" : formato));
    }

    // The period and Backspace are expected to do the same thing, so both run through one body.
    void puntoVacia_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("punto") << int(Qt::Key_Period);
        QTest::newRow("retroceso") << int(Qt::Key_Backspace);
    }

    // On a list or a date box, either key empties the whole field instead of deleting one
    // character. Both fields start with a value, since emptying a blank box would prove nothing.
    void puntoVacia()
    {
        QFETCH(int, tecla);
        CampoActual lista = campo("LSTDO", 1);
        lista.DatosCONFIG = "Uno;Dos";
        lista.DatosPREDET = "Uno";
        CampoActual fecha = campo("FECHA", 2);
        fecha.DatosCONFIG = "HOY";
        QVERIFY(pagina({lista, fecha}));
        // "HOY" fills the box with the session date set in init(), shown in the default day-first
        // order.
        QCOMPARE(control("FCH", 2)->text(), QString("11/12/2026"));
        QTest::keyClick(control("LST", 1), Qt::Key(tecla));
        QCOMPARE(control("LST", 1)->text(), QString());
        QTest::keyClick(control("FCH", 2), Qt::Key(tecla));
        QCOMPARE(control("FCH", 2)->text(), QString());
        // The date behind the box has to go along with the text; otherwise a field that looks
        // empty would still hold 11 December.
        QVERIFY(!tag(control("FCH", 2)).toDate().isValid());
        QVERIFY(m_ventana->estado().ZUVDOCvFormDatosCambios);
    }

    // Checks which keys a number box lets through: letters, the minus sign, the space and Enter
    // leave "7" alone, while digits and the decimal mark are taken.
    void numeroFiltraTeclas()
    {
        QVERIFY(pagina({campo("NUMER", 1)}));
        QLineEdit *caja = control("NUM", 1);
        caja->setText("7");
        // The caret goes behind the 7 so that accepted digits are appended, turning "7" into "72".
        caja->setCursorPosition(1);
        QTest::keyClicks(caja, "a- Z");
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(caja->text(), QString("7"));
        QTest::keyClicks(caja, "2");
        QCOMPARE(caja->text(), QString("72"));
        QCOMPARE(tag(caja).toDouble(), 72.0);
        // "," is the decimal mark here: taken, it keeps "72,5" from reading
        // as 725.
        QTest::keyClicks(caja, ",5");
        QCOMPARE(caja->text(), QString("72,5"));
        // The text now carries the decimals, but the number held in the tag is still 72.
        QCOMPARE(tag(caja).toDouble(), 72.0);
    }

    // Both ways of deleting the only digit must end in the same state.
    void retrocesoDejaCero_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("retroceso") << int(Qt::Key_Backspace);
        QTest::newRow("Supr") << int(Qt::Key_Delete);
    }

    // Deleting the last digit leaves the box blank while the caret is there, yet the number held
    // becomes 0 and still counts as readable.
    void retrocesoDejaCero()
    {
        QFETCH(int, tecla);
        QVERIFY(pagina({campo("NUMER", 1, "#")}));
        QLineEdit *caja = control("NUM", 1);
        // The focus comes before the text and the caret are set, because gaining it selects the
        // content and would undo the caret position prepared below.
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        caja->setText("7");
        // Delete removes the character after the caret and Backspace the one before it, so the
        // caret starts at 0 or at 1 to have the 7 on the right side.
        caja->setCursorPosition(tecla == Qt::Key_Delete ? 0 : 1);
        QTest::keyClick(caja, Qt::Key(tecla));
        QCOMPARE(caja->text(), QString());
        QCOMPARE(tag(caja).toDouble(), 0.0);
        QVERIFY(controles::numeroLegible(caja));
        // The empty box shows its 0 once the caret leaves it.
        caja->clearFocus();
        QCOMPARE(caja->text(), QString("0"));
    }

    // While the caret is in the box it keeps the digits as typed, so each
    // next digit lands where it is typed; the format shows when it leaves.
    void formatoMiles()
    {
        // The format is written with a comma for thousands, but the box shows the regional mark:
        // 4321 appears as "4.321".
        CampoActual c = campo("NUMER", 1, "#,##0");
        c.DatosPREDET = "4321";
        QVERIFY(pagina({c}));
        QLineEdit *caja = control("NUM", 1);
        QCOMPARE(caja->text(), QString("4.321"));
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        QCOMPARE(caja->text(), QString("4321"));
        // Entering the box selects the whole number, which is why the first digit typed later
        // replaces it instead of being added to it.
        QCOMPARE(caja->selectedText(), QString("4321"));
        caja->clearFocus();
        QCOMPARE(caja->text(), QString("4.321"));
        // Showing the value one way or the other is no edit of the entry.
        QVERIFY(!m_ventana->estado().ZUVDOCvFormDatosCambios);
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        // The selected 4321 is replaced by 123, and the keypad 4 makes it 1234. The caret must
        // then be at position 4, so that the 5 lands at the end and gives 12345.
        QTest::keyClicks(caja, "123");
        // A keypad digit counts as the digit.
        QTest::keyClick(caja, Qt::Key_4, Qt::KeypadModifier);
        QCOMPARE(caja->text(), QString("1234"));
        QCOMPARE(tag(caja).toDouble(), 1234.0);
        QCOMPARE(caja->cursorPosition(), 4);
        QTest::keyClicks(caja, "5");
        QCOMPARE(caja->text(), QString("12345"));
        QCOMPARE(tag(caja).toDouble(), 12345.0);
        // "." groups thousands as typed and waits for the next digit.
        QTest::keyClicks(caja, ".");
        QCOMPARE(caja->text(), QString("12345."));
        QCOMPARE(tag(caja).toDouble(), 12345.0);
        // Leaving the box drops the unfinished "." and writes the value 12345 with its format, as
        // "12.345".
        caja->clearFocus();
        QCOMPARE(caja->text(), QString("12.345"));
        // Back in the box, the number is there to type over, plain.
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        QCOMPARE(caja->text(), QString("12345"));
        QCOMPARE(caja->selectedText(), QString("12345"));
    }

    // Pasting brings in a whole text at once, so it can leave letters in a number box that keys
    // could not type. The value must follow a readable paste, and an unreadable one must be
    // recognisable as such.
    void pegadoSigueValor()
    {
        QVERIFY(pagina({campo("NUMER", 1)}));
        QLineEdit *caja = control("NUM", 1);
        QApplication::clipboard()->setText("55");
        // Selecting everything first makes the paste replace the content, so the box holds exactly
        // the clipboard text.
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(caja->text(), QString("55"));
        QCOMPARE(tag(caja).toDouble(), 55.0);
        // A text the conversion cannot read holds no number.
        QApplication::clipboard()->setText("5x");
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!controles::numeroLegible(caja));
        QVERIFY(m_ventana->estado().ZUVDOCvFormDatosCambios);
    }

    // The same edits run under two modes, and only mode 1, an entry being written, may be marked
    // as changed.
    void cambiosMarcados_data()
    {
        QTest::addColumn<int>("proceso");
        QTest::newRow("creando") << 1;
        QTest::newRow("mostrando") << 2;
    }

    // Tries three kinds of action on one page: a calculation, which never marks the entry, and a
    // tick and some typing, which mark it only when `proceso` is 1.
    void cambiosMarcados()
    {
        QFETCH(int, proceso);
        CampoActual calculo = campo("CPOCA", 3);
        // The calculated field evaluates its own configuration, so pressing its button puts 5 in
        // the box.
        calculo.DatosCONFIG = "2+3";
        QVERIFY(pagina({campo("TXTCT", 1), campo("OSINO", 2), calculo}, proceso));
        // A calculated result is no edit.
        control<ui::BotonPlano>("CALbtn", 3)->click();
        QCOMPARE(control("CAL", 3)->text(), QString("5"));
        QVERIFY(!m_ventana->estado().ZUVDOCvFormDatosCambios);
        // A tick alone marks an entry being written.
        QTest::mouseClick(control<QLabel>("OSN", 2), Qt::LeftButton);
        // A tick lives in two places that must agree: the tag holds "SI" and the Picture property
        // names the icon shown. This part holds in both modes.
        QCOMPARE(tag(control<QLabel>("OSN", 2)).toString(), QString("SI"));
        QCOMPARE(control<QLabel>("OSN", 2)->property("Picture").toString(), QString("icoCheckSI"));
        QCOMPARE(m_ventana->estado().ZUVDOCvFormDatosCambios, proceso == 1);
        m_ventana->proFormDatos_Abrir(false);
        QTest::keyClicks(control("TXT", 1), "dolor");
        QCOMPARE(m_ventana->estado().ZUVDOCvFormDatosCambios, proceso == 1);
        // The second click removes the tick, and the tag returns to empty, not to a text such as
        // "NO".
        QTest::mouseClick(control<QLabel>("OSN", 2), Qt::LeftButton);
        QCOMPARE(tag(control<QLabel>("OSN", 2)).toString(), QString());
    }

    // Walks the focus through a text, a list, its pop-up and a memo, checking the border colours
    // and the window's record of the last text field. The steps build on each other: each starts
    // from the focus the previous one left.
    void focoYAspecto()
    {
        CampoActual lista = campo("LSTDO", 2);
        lista.DatosCONFIG = "Uno";
        QVERIFY(pagina({campo("TXTCT", 1), lista, campo("TXTCT", 3), campo("TXTAM", 4)}));
        // The menu is shown first so that the check below can tell that entering a text field
        // closes it.
        m_ventana->proMenuAgregar_Mostrar();
        control("TXT", 3)->setText("abc");
        control("TXT", 3)->setFocus();
        QTRY_COMPARE(m_ventana->estado().ZUVDOCvFocoControl,
                     documents::FocoControl::campo(documents::Arreglo::TXT, 3));
        QVERIFY(m_ventana->estado().ZUVDOCvMenuVisible.isEmpty());
        QCOMPARE(control("TXT", 3)->selectedText(), QString("abc"));
        QCOMPARE(borde(control<QWidget>("MCO", 3)), ui::ColorVB(12431016));

        // Moving to a list clears the record of the text field, because a list is not a field that
        // record points to. The border colour moves with the focus, from row 3 to row 2.
        control("LST", 2)->setFocus();
        QTRY_VERIFY(m_ventana->estado().ZUVDOCvFocoControl.vacio());
        QCOMPARE(borde(control<QWidget>("MCO", 3)), ui::ColorVB(14737632));
        QCOMPARE(borde(control<QWidget>("MCO", 2)), ui::ColorVB(12431016));
        QCOMPARE(control<QWidget>("LSTbtn", 2)->property("Picture").toString(),
                 QString("icoDownFocus"));

        // While its pop-up has the focus the list field still looks focused.
        QTest::keyClick(control("LST", 2), Qt::Key_Return);
        QTRY_VERIFY(listaLST()->hasFocus());
        QCOMPARE(borde(control<QWidget>("MCO", 2)), ui::ColorVB(12431016));
        QCOMPARE(ui::vbColor(listaFRM()->palette().color(QPalette::Window)), ui::ColorVB(12431016));

        m_pagina->control<QWidget>("DocumentoOBJ_MEM", 4)->setFocus();
        QTRY_COMPARE(m_ventana->estado().ZUVDOCvFocoControl,
                     documents::FocoControl::campo(documents::Arreglo::MEM, 4));
        // Losing the focus closes the pop-up and restores the list's look.
        QVERIFY(!listaAbierta());
        QCOMPARE(borde(control<QWidget>("MCO", 2)), ui::ColorVB(14737632));
        QCOMPARE(control<QWidget>("LSTbtn", 2)->property("Picture").toString(), QString("icoDown"));
        // Leaving a text field keeps the record of it.
        m_ventana->setFocus();
        QTRY_VERIFY(!m_pagina->control<QWidget>("DocumentoOBJ_MEM", 4)->hasFocus());
        QCOMPARE(m_ventana->estado().ZUVDOCvFocoControl,
                 documents::FocoControl::campo(documents::Arreglo::MEM, 4));
    }

    // Heights are in twips and follow 30 + 360 per item, with at least one and at most six items
    // counted: three items give 1110, six give 2190, and a seventh adds nothing. An empty list is
    // as tall as a list of one.
    void altoDeLaLista_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("alto");
        QTest::newRow("0") << "" << 390;
        QTest::newRow("1") << "a" << 390;
        QTest::newRow("3") << "a;b;c" << 1110;
        QTest::newRow("5") << "a;b;c;d;e" << 1830;
        QTest::newRow("6") << "a;b;c;d;e;f" << 2190;
        QTest::newRow("7") << "a;b;c;d;e;f;g" << 2190;
    }

    // Opens the list with its button and checks its geometry against the frame of the field. The
    // list sits in row 2, so its position cannot be right merely by matching the first field.
    void altoDeLaLista()
    {
        QFETCH(QString, items);
        QFETCH(int, alto);
        CampoActual c = campo("LSTDO", 1);
        c.DatosCONFIG = items;
        QVERIFY(pagina({campo("TXTCT", 1), c}));
        control<ui::BotonPlano>("LSTbtn", 2)->click();
        QVERIFY(listaAbierta());
        const RectTwips marco = controles::rectTwips(control<QWidget>("MCO", 2));
        const RectTwips lista = controles::rectTwips(listaFRM());
        QCOMPARE(lista.Alto, double(alto));
        // The pop-up starts 15 twips under the field's frame and takes over its left edge and
        // width.
        QCOMPARE(lista.Superior, marco.abajo() + 15);
        QCOMPARE(lista.Lateral, marco.Lateral);
        QCOMPARE(lista.Ancho, marco.Ancho);
        QCOMPARE(controles::rectTwips(listaLST()).Alto, alto - 30.0);
        QCOMPARE(listaLST()->property("AnchoColumna").toDouble(), marco.Ancho - 400);
        // The tag names the control array that opened the shared pop-up, here the lists.
        QCOMPARE(controles::tag(listaFRM()).toString(), QString("DocumentoOBJ_LST"));
        // Up to six items show whole, with no scroll bar; a seventh scrolls.
        QListWidget *l = listaLST();
        QTRY_COMPARE(l->verticalScrollBar()->isVisible(), l->count() > 6);
        // The limit of six keeps the loop to the items that must fit; from the seventh on, an item
        // may lie outside the viewport until the list is scrolled.
        for (int r = 0; r < std::min(l->count(), 6); ++r)
            QVERIFY2(l->viewport()->rect().contains(l->visualItemRect(l->item(r))),
                     qPrintable(l->item(r)->text()));
    }

    // A list or calendar opened at a field near the foot of the page opens
    // whole, over its field; one with room under its field opens there.
    void emergentesEnteros_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("fila"); // of six fields
        QTest::addColumn<bool>("encima");
        QTest::newRow("lista arriba") << "LSTDO" << 1 << false;
        QTest::newRow("calendario arriba") << "FECHA" << 1 << false;
        QTest::newRow("lista al pie") << "LSTDO" << 6 << true;
        QTest::newRow("calendario al pie") << "FECHA" << 6 << true;
    }

    // Fills the page with six fields, of which only row `fila` has a pop-up, opens it and compares
    // rectangles in window coordinates.
    void emergentesEnteros()
    {
        QFETCH(QString, tipo);
        QFETCH(int, fila);
        QFETCH(bool, encima);
        QList<CampoActual> campos;
        for (int i = 1; i <= 6; ++i) {
            CampoActual c = campo(i == fila ? tipo : QString("TXTCT"), i);
            // Eight items are more than the six shown at once, so the list takes its greatest
            // height and needs the most room.
            c.DatosCONFIG = i == fila && tipo == "LSTDO" ? "a;b;c;d;e;f;g;h" : "";
            campos << c;
        }
        QVERIFY(pagina(campos));
        const bool lista = tipo == "LSTDO";
        clicComoPersona(control<QWidget>(lista ? "LSTbtn" : "FCHbtn", fila));
        QFrame *emergente = lista ? listaFRM() : fechaFRM();
        QTRY_VERIFY(emergente->isVisible());
        // Only the overlap of the page and the frame around it can be seen, so a pop-up that fits
        // the page but is cut off by the frame still fails.
        const QRect visible =
            rectEnVentana(m_pagina) & rectEnVentana(::control<QWidget>(*m_ventana, "DocumentoFRM"));
        const QRect r = rectEnVentana(emergente);
        QString porque;
        QVERIFY2(contieneRect(visible, r, &porque), qPrintable(porque));
        const QRect marco = rectEnVentana(control<QWidget>("MCO", fila));
        // Both comparisons are strict, so a pop-up that covers part of its own field fails
        // whichever side it was expected on.
        QCOMPARE(r.bottom() < marco.top(), encima);
        QCOMPARE(r.top() > marco.bottom(), !encima);
    }

    // Follows one list through its ways of opening and closing. The same box is used throughout,
    // and each part relies on the value the previous one left in it.
    void elegirDeLaLista()
    {
        CampoActual c = campo("LSTDO", 1);
        c.DatosCONFIG = "Uno;Dos;Tres";
        QVERIFY(pagina({c}));
        QLineEdit *caja = control("LST", 1);
        // A click on the empty box opens the list.
        QTest::mouseClick(caja, Qt::LeftButton);
        QVERIFY(listaAbierta());
        QListWidget *lista = listaLST();
        QTRY_VERIFY(lista->hasFocus());
        // Nothing current: Enter takes nothing and the list stays open.
        QTest::keyClick(lista, Qt::Key_Return);
        QVERIFY(listaAbierta());
        QCOMPARE(caja->text(), QString());
        // Rows count from 0, so row 1 is "Dos".
        lista->setCurrentRow(1);
        QTest::keyClick(lista, Qt::Key_Return);
        QVERIFY(!listaAbierta());
        QCOMPARE(caja->text(), QString("Dos"));
        QTRY_VERIFY(caja->hasFocus());
        QVERIFY(m_ventana->estado().ZUVDOCvFormDatosCambios);

        // A click on a box that holds a value opens nothing; a double click does.
        QTest::mouseClick(caja, Qt::LeftButton);
        QVERIFY(!listaAbierta());
        QTest::mouseDClick(caja, Qt::LeftButton);
        QVERIFY(listaAbierta());
        // Esc closes it without choosing.
        QTRY_VERIFY(lista->hasFocus());
        // Another item is made current before Esc, so a list that took the current item on closing
        // would show "Tres" and be caught.
        lista->setCurrentRow(2);
        QTest::keyClick(lista, Qt::Key_Escape);
        QVERIFY(!listaAbierta());
        QCOMPARE(caja->text(), QString("Dos"));
        // A click on an item takes it.
        caja->clear();
        QTest::mouseClick(caja, Qt::LeftButton);
        QVERIFY(listaAbierta());
        // visualItemRect() answers in the viewport's coordinates, so the click is sent to the
        // viewport and not to the list widget around it.
        const QRect fila = lista->visualItemRect(lista->item(0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
        QCOMPARE(caja->text(), QString("Uno"));
    }

    // Runs a search field from a failed search to a chosen value and back to free text. The value
    // typed takes the place of the marker in the query, but the canned answer looks only at the
    // value.
    void busqueda()
    {
        CampoActual c = campo("BUSBD", 1);
        c.DatosCONFIG = "SELECT Nombre FROM Ciudades WHERE Nombre LIKE '%<Valor a Buscar>%';ZUV "
                        "REFERENCIA";
        QVERIFY(pagina({c}));
        QLineEdit *caja = control("BBD", 1);
        QTest::keyClicks(caja, "nada");
        QTest::keyClick(caja, Qt::Key_Return);
        QVERIFY(!listaAbierta());
        // The notice is recorded by the platform fixture instead of being shown, so the test can
        // read it and no dialog waits for an answer. The typed text stays for the user to correct.
        QCOMPARE(m_plataforma->mensajes.size(), 1);
        QCOMPARE(m_plataforma->mensajes.first().mensaje.texto,
                 QString("No se encontró la información buscada"));
        QCOMPARE(caja->text(), QString("nada"));

        caja->setText("me");
        QTest::keyClick(caja, Qt::Key_Return);
        QVERIFY(listaAbierta());
        // A search opens its list at the full 2190 twips even with three items, where a fixed list
        // of three would take 1110.
        QCOMPARE(controles::rectTwips(listaFRM()).Alto, 2190.0);
        // The list text of a query starts with ";": an empty first item.
        QCOMPARE(listaLST()->count(), 3);
        // Row 0 is the empty item and row 1 is Bogotá, so row 2 is Medellín.
        listaLST()->setCurrentRow(2);
        QTest::keyClick(listaLST(), Qt::Key_Return);
        QCOMPARE(caja->text(), QString("Medellín"));
        QVERIFY(caja->isReadOnly());
        // Locked: typing changes nothing until "." empties it.
        QTest::keyClicks(caja, "xy");
        QCOMPARE(caja->text(), QString("Medellín"));
        QTest::keyClick(caja, Qt::Key_Period);
        QCOMPARE(caja->text(), QString());
        QVERIFY(!caja->isReadOnly());
        // Free again, "." and Backspace edit the text.
        QTest::keyClicks(caja, "a.b");
        QTest::keyClick(caja, Qt::Key_Backspace);
        QCOMPARE(caja->text(), QString("a."));
    }

    // An item wider than its list (the store's reason a list or a search
    // failed, a long value) is cut at the list's edge: pointing at it shows
    // it whole. An item that fits shows no tip.
    void itemLargoSeLeeEntero_data()
    {
        // The second column means two things: the items of a fixed list, or the text typed into a
        // search. `fila` counts from 0, and an empty `punta` means that no tip may appear.
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("lista"); // a fixed list's items, or the value a search types
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("punta");
        const QString largo = "Consulta de control del paciente con antecedentes de hipertensión "
                              "arterial y diabetes";
        QTest::newRow("ítems que caben") << "LSTDO"
                                         << "Uno;Dos" << 1 << QString();
        QTest::newRow("ítem largo de una lista") << "LSTDO"
                                                 << "Uno;" + largo << 1 << largo;
        // A refused search still opens the list, with the error text as its first item, so that is
        // the row to point at.
        QTest::newRow("búsqueda rechazada por el almacén")
            << "BUSBD"
            << "falla" << 0 << textoErrorLista(kMotivoLargo);
        QTest::newRow("búsqueda con nombres que caben") << "BUSBD"
                                                        << "me" << 2 << QString();
    }

    // Opens the list by the route its type needs, asks for the tip over one item and compares the
    // tip's text with the complete item.
    void itemLargoSeLeeEntero()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, lista);
        QFETCH(int, fila);
        QFETCH(QString, punta);
        const bool busqueda = objeto == "BUSBD";
        CampoActual c = campo(objeto, 1);
        c.DatosCONFIG = busqueda ? "SELECT Nombre FROM Ciudades WHERE Nombre LIKE "
                                   "'%<Valor a Buscar>%';ZUV REFERENCIA"
                                 : lista;
        QVERIFY(pagina({c}));
        if (busqueda) {
            QLineEdit *caja = control("BBD", 1);
            clicComoPersona(caja);
            QTest::keyClicks(caja, lista);
            QTest::keyClick(caja, Qt::Key_Return);
        } else {
            clicComoPersona(control<QWidget>("LSTbtn", 1));
        }
        QTRY_VERIFY(listaAbierta());
        QListWidget *l = listaLST();
        QVERIFY(fila < l->count());
        const QRect r = l->visualItemRect(l->item(fila));
        // The point must be inside the visible part of the list, or the request would concern
        // something nobody could point at.
        QVERIFY(l->viewport()->rect().contains(r.center()));
        // The help event is built by hand, with the same point in local and screen coordinates, so
        // the test need not wait for the mouse to rest. sendEvent() returns after it is handled,
        // so a missing tip can be checked at once.
        QHelpEvent pide(QEvent::ToolTip, r.center(), l->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(l->viewport(), &pide);
        if (punta.isEmpty()) {
            QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
        } else {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), punta);
        }
        // The tip belongs to the whole application and not to this window, so it is hidden before
        // the next row can mistake it for its own.
        QToolTip::hideText();
    }

    // Each row gives the step and its limits, the starting value, the format, the direction, and
    // the value and text expected after one press.
    void pasos_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("arriba");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sube") << "INC:1;MIN:0;MAX:255"
                              << "3"
                              << "" << true << 4.0 << "4";
        // 10 + 5 would be 15, above 12, so the step is refused and the value stays at 10; it is
        // not brought to the maximum.
        QTest::newRow("pasaría el máximo") << "INC:5;MIN:0;MAX:12"
                                           << "10"
                                           << "" << true << 10.0 << "10";
        QTest::newRow("en el máximo") << "INC:1;MIN:0;MAX:255"
                                      << "255"
                                      << "" << true << 255.0 << "255";
        QTest::newRow("en el mínimo") << "INC:1;MIN:0;MAX:255"
                                      << "0"
                                      << "" << false << 0.0 << "0";
        // Going down from 1 gives 0, which must be shown as "0" under this format and not leave
        // the box blank.
        QTest::newRow("a cero con #") << "INC:1;MIN:0;MAX:255"
                                      << "1"
                                      << "#" << false << 0.0 << "0";
        QTest::newRow("con formato") << "INC:1000;MIN:0;MAX:5000"
                                     << "1000"
                                     << "#,##0" << true << 2000.0 << "2.000";
    }

    // Presses one arrow once and checks the value, its text and the side effects of the step.
    void pasos()
    {
        QFETCH(QString, config);
        QFETCH(QString, inicial);
        QFETCH(QString, formato);
        QFETCH(bool, arriba);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        CampoActual c = campo("NUMIN", 1, formato);
        c.Tamano = "Entero";
        c.DatosCONFIG = config;
        c.DatosPREDET = inicial;
        QVERIFY(pagina({c}));
        QLineEdit *caja = control("NUM", 1);
        const QString antes = caja->text();
        control<ui::BotonPlano>(arriba ? "NUMup" : "NUMdw", 1)->click();
        QCOMPARE(tag(caja).toDouble(), valor);
        QCOMPARE(caja->text(), texto);
        // A step that applies marks the entry and shows the box focused.
        const bool aplica = texto != antes;
        QCOMPARE(m_ventana->estado().ZUVDOCvFormDatosCambios, aplica);
        QCOMPARE(borde(control<QWidget>("MCO", 1)) == ui::ColorVB(12431016), aplica);
    }

    // The day and the month are both below 13, so the texts also show that the day comes first.
    void fechaElegida_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sin formato") << ""
                                     << "05/03/2026";
        QTest::newRow("con formato") << "d-mmm-yyyy"
                                     << "5-mar-2026";
    }

    // Chooses a date with the calendar widget itself, without typing digits, then reopens it and
    // leaves with Esc.
    void fechaElegida()
    {
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QVERIFY(pagina({campo("FECHA", 1, formato)}));
        QLineEdit *caja = control("FCH", 1);
        QTest::mouseClick(caja, Qt::LeftButton);
        QVERIFY(calendarioAbierto());
        const RectTwips marco = controles::rectTwips(control<QWidget>("MCO", 1));
        const RectTwips cal = controles::rectTwips(fechaFRM());
        // The calendar lines up with the right edge of its field, whereas a list shares the left
        // edge. Both start 15 twips below the frame.
        QCOMPARE(cal.Lateral + cal.Ancho, marco.Lateral + marco.Ancho);
        QCOMPARE(cal.Superior, marco.abajo() + 15);
        // It opens on the sign-in date, the last it showed.
        QCOMPARE(fechaFCH()->selectedDate(), QDate(2026, 12, 11));
        fechaFCH()->setSelectedDate(QDate(2026, 3, 5));
        QTRY_VERIFY(fechaFRM()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!calendarioAbierto());
        // Lower-casing the text leaves the capitalisation of the month's short name out of the
        // comparison.
        QCOMPARE(caja->text().toLower(), texto);
        QCOMPARE(tag(caja).toDate(), QDate(2026, 3, 5));
        QVERIFY(m_ventana->estado().ZUVDOCvFormDatosCambios);

        // A double click opens it again on the date it showed last; Esc
        // closes it and keeps the value.
        QTest::mouseDClick(caja, Qt::LeftButton);
        QVERIFY(calendarioAbierto());
        // The reopened calendar starts from the date just chosen and no longer from the sign-in
        // date.
        QCOMPARE(fechaFCH()->selectedDate(), QDate(2026, 3, 5));
        QTRY_VERIFY(fechaFRM()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!calendarioAbierto());
        QCOMPARE(tag(caja).toDate(), QDate(2026, 3, 5));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include that follows is
// required because a class with Q_OBJECT is declared in a .cpp file, so its generated code has to
// be compiled in here.
QTEST_MAIN(TstEventosCampos)
#include "tst_eventoscampos.moc"
