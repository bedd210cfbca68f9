/*
 * Follows a single field's value through the entry page, the design page, the store, the recovery
 * copy, the read-only view and the printout, checking that each gives the expected text or column.
 * The fixture sets up one clinic database, session and fake modules, and the structure "Recorrido"
 * always has one field "c" at index 1. One test takes many kinds and formats along the whole route
 * with real editor windows; two others share a table and check the entry page and the design page
 * separately. The structure rows must be written before a page is opened, because the page is
 * built from them.
 */
#include "app/Programa.h"
#include "core/Regional.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/AplicarPlantilla.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "editor/ImpresionEntrada.h"
#include "editor/ValoresRecuperacion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/DocumentosFalsos.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/PacientesFalsos.h"
#include "structures/LectorPlantilla.h"
#include "structures/PaginaPrueba.h"
#include "structures/PanelCampos.h"
#include "structures/PlantillaDocumento.h"
#include "structures/TiposCampo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>

using namespace documents;
using editor::APLwDocumentos;

// One field of each value form walked through both pages: a template's line
// put on it, what the store takes from the page, the read-only view, the
// template line the design page writes, and the recovery copy put on a new
// page or the design page rebuilt from its grid.
class TstRecorridoValores : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // The folder handed to the session before each test; it is deleted along with the test object.
    QTemporaryDir m_raiz;
    // Each fake is declared before the substitution that points to it. Members are destroyed in
    // reverse order, so the substitution ends while its fake still exists.
    RecuperacionFalsa m_recuperacion;
    std::optional<core::Sustitucion<core::RecuperacionDocumentos>> m_enLugarDeRecuperacion;
    PacientesFalsos m_formulario;
    std::optional<core::Sustitucion<core::ModuloPacientes>> m_enLugarDelFormulario;
    // The dialog handler that was in place before initTestCase put its own there; dialogs other
    // than the store's are still passed to it.
    std::function<int(QDialog &)> m_errores;

    // Structure "Recorrido" with one optional field "c" of kind `objeto`, and
    // its data table with no entry stored.
    bool estructura(const QString &objeto, const QString &formato, const QString &tamano,
                    const QString &columna, const QString &configuracion = QString())
    {
        // The chain stops at the first statement that fails. The data table is dropped and created
        // again because its column type changes from case to case. In Datos, the default value
        // goes between the two "¶" marks and the configuration after them; here the default is
        // empty.
        return m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD") &&
               m_clinica->ejecutar(
                   "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                   "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, "
                   "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {"Recorrido", 1, "c", "Título c", objeto, "1", "1", "8", "2", formato, tamano,
                    "ZUV5¶¶" + configuracion, "0", true}) &&
               m_clinica->ejecutar("DROP TABLE IF EXISTS Recorrido") &&
               m_clinica->ejecutar("CREATE TABLE Recorrido (NoHistoria VARCHAR(15), "
                                   "NoDocumento INTEGER, c " +
                                   columna + ")") &&
               m_clinica->ejecutar("DELETE FROM DocumentosC") &&
               m_clinica->ejecutar("DELETE FROM Documentos");
    }

    // An entry of patient "1234" as the program opens it: new (with a
    // template) or entry 1 from the store.
    static APLwDocumentos *entrada(int proceso, const QString &plantilla = QString())
    {
        core::ParametrosEditor p;
        p.inProceso = proceso;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Recorrido";
        p.inDocumentoNombre = "Recorrido";
        p.inCREANDO_DocumentoPlantilla = plantilla;
        // Process 2 opens entry 1, which must have been stored before; a new entry has the number
        // 0.
        p.inMOSTRANDO_DocumentoNo = proceso == 2 ? 1 : 0;
        return entrada_programa::abrirEditor(p);
    }

    // The read-only view's box of field 1, and what a printout takes of it.
    static QString vista(const PaginaCampos &p)
    {
        // A picture field has no such box, and the marker keeps that apart from a box that is
        // present but empty.
        const auto *caja = p.control<QPlainTextEdit>(Arreglo::VIEW, 1);
        return caja ? caja->toPlainText() : QString("<ninguna>");
    }
    static QString impreso(const PaginaCampos &p)
    {
        // The value is expected at index 1 and counts only when the element is flagged as a value
        // box, so a page with fewer elements gives the marker instead of reading out of range.
        const QVector<printing::ElementoDocumento> e = editor::elementosDePagina(p);
        return e.size() > 1 && e.at(1).cajaValor ? e.at(1).texto : QString("<ninguna>");
    }

    bool campo(const QString &objeto, const QString &formato)
    {
        // Adds the row without deleting older ones, relying on init to have emptied the table.
        // Unlike estructura, it marks the field as required and gives every kind the size "50".
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"Recorrido", 1, "c", "Título c", objeto, "1", "1", "8", "2", formato, "50", "ZUV5¶¶",
             "1", true});
    }

    static std::unique_ptr<APLwDocumentos> abrir()
    {
        auto w = std::make_unique<APLwDocumentos>();
        // The heading comes first, with empty data for a new entry, and then the page is added.
        // The caller owns the window, which closes down with the pointer.
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString()); // a new entry
        w->proModulo_Documento_Agregar("Recorrido", "Recorrido", true, 0);
        return w;
    }

    // What the value element of field 1 shows: its text, or the Tag of a picture.
    static QString mostrado(const PaginaCampos &p)
    {
        const structures::DescriptorCampo *d = p.descriptorCampo(1);
        // A field without a descriptor, or of a kind without a value element, leaves the pointer
        // null and yields the marker.
        const QWidget *valor = d && d->arregloValor() ? p.control(*d->arregloValor(), 1) : nullptr;
        if (!valor)
            return QStringLiteral("<ninguno>");
        if (const auto *e = qobject_cast<const QLineEdit *>(valor))
            return e->text();
        if (const auto *m = qobject_cast<const QPlainTextEdit *>(valor))
            return m->toPlainText();
        return controles::tag(valor).toString();
    }

    // What field 1 of an entry page shows, read as the view reads it: a
    // yes/no's picture as "Sí" or "No".
    static QString enPagina(const PaginaCampos &p)
    {
        // The Tag of a yes/no holds "SI" where the view says "Sí", so it goes through the
        // descriptor's own wording before it can be compared with the text of the other roads.
        const structures::DescriptorCampo *d = p.descriptorCampo(1);
        if (d && d->forma() == structures::FormaValor::SiNo)
            return d->textoValor(controles::tag(p.control(Arreglo::OSN, 1)), QString());
        return mostrado(p);
    }

    // The keys `texto` typed into whatever has the focus, "{ENTER}" as Enter.
    static void teclear(const QString &texto)
    {
        // Splitting leaves one part more than there are Enters, and the key is pressed before each
        // part but the first: "uno{ENTER}dos" becomes "uno", Enter, "dos". The focus is asked for
        // again at each step, since a key may move it.
        const QStringList partes = texto.split("{ENTER}");
        for (int i = 0; i < partes.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), partes.at(i));
        }
    }

    // Field 1 of `w` given `valor` as a person gives it: typed into its box,
    // picked from its list or calendar, its tick clicked, its number stepped
    // up and back down with the buttons, its "=" pressed. Not `dado` when no
    // user gives it so: a picture, or a time of day the calendar does not pick.
    static void darComoPersona(APLwDocumentos &w, const QString &linea, const QVariant &valor,
                               bool *dado)
    {
        *dado = false;
        // The keys below go to the focused widget, which requires an active window. A failed check
        // in this method returns from it alone, so the caller has to ask whether the test has
        // failed.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        PaginaCampos &p = *w.pagina(1);
        const std::optional<CampoPagina> c = p.campo(1);
        QVERIFY(c && c->descriptor);
        using structures::TipoCampo;
        // Tab ends the editing of a number box, so that the page is compared only after the box
        // has been left. A failed check in here leaves just the lambda; the question at the end of
        // the method catches it.
        auto salir = [c] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!c->valor->hasFocus());
        };
        switch (c->descriptor->tipo()) {
        case TipoCampo::TextoCorto:
        case TipoCampo::TextoAmplio:
            clicComoPersona(c->valor);
            teclear(linea);
            break;
        case TipoCampo::Numero:
            clicComoPersona(c->valor);
            teclear(linea);
            salir();
            break;
        case TipoCampo::NumeroIncrementable: {
            clicComoPersona(c->valor);
            teclear(linea);
            // The columns as typed are kept to measure the buttons against: 1500 must become 1501
            // with the upper button and be 1500 again after the lower one.
            const QVector<QPair<QString, QVariant>> tecleado = columnasPagina(p);
            clicComoPersona(c->botones.at(1)); // up
            QCOMPARE(columnasPagina(p).value(0).second.toLongLong(),
                     tecleado.value(0).second.toLongLong() + 1);
            clicComoPersona(c->botones.at(0)); // down
            QCOMPARE(columnasPagina(p), tecleado);
            salir();
            break;
        }
        case TipoCampo::OpcionSiNo:
            // The first click sets yes and a second one returns to no, so a "no" is also given by
            // hand instead of being left as the page started.
            clicComoPersona(c->valor);
            if (!valor.toBool())
                clicComoPersona(c->valor);
            break;
        case TipoCampo::Fecha: {
            // The calendar gives a day and no hour. A value with a time other than midnight
            // returns here with `dado` still false, and the caller skips its comparison.
            const QDateTime momento = core::Regional::leerMomentoGuardado(valor);
            if (momento.time() != QTime(0, 0))
                return;
            clicComoPersona(c->botones.at(0));
            auto *calendario = ::control<QCalendarWidget>(w, "DocumentoLST_FechaFCH");
            QVERIFY(calendario && calendario->isVisible());
            // The signed distance is walked in whole weeks with Up or Down and then in single days
            // with Left or Right. For -10 days that is one Up and three Left.
            const qint64 dias = calendario->selectedDate().daysTo(momento.date());
            for (qint64 i = 0; i < std::abs(dias) / 7; ++i)
                QTest::keyClick(QApplication::focusWidget(), dias < 0 ? Qt::Key_Up : Qt::Key_Down);
            for (qint64 i = 0; i < std::abs(dias) % 7; ++i)
                QTest::keyClick(QApplication::focusWidget(),
                                dias < 0 ? Qt::Key_Left : Qt::Key_Right);
            QCOMPARE(calendario->selectedDate(), momento.date());
            // Enter takes the selected day and must also close the calendar.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!calendario->isVisible());
            break;
        }
        case TipoCampo::Listado:
        case TipoCampo::ListadoBD:
            // The field's button opens the list, and the row whose text is the template's line is
            // then clicked.
            clicComoPersona(c->botones.at(0));
            clicEnLista(w, linea);
            break;
        case TipoCampo::BuscarBD:
            clicComoPersona(c->valor);
            // Four characters are enough for the search to offer the row: "Hall" is typed, Enter
            // runs the query, and "Hallado" is picked from what it found.
            teclear(linea.left(4));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            clicEnLista(w, linea);
            break;
        case TipoCampo::Calculado:
            // Nothing is typed: the button works the value out from the field's formula, which has
            // to arrive at the same value as the template's line.
            clicComoPersona(c->botones.at(0));
            break;
        default:
            return;
        }
        // The value counts as given only when no check failed on the way, including those inside
        // the lambda.
        if (!QTest::currentTestFailed())
            *dado = true;
    }

    // Shared by the entry page and design page tests. Each fetches just the columns it needs, so a
    // new row has to fill in the expectations of both.
    static void tabla()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("linea");          // the template's value line
        QTest::addColumn<QString>("mostrado");       // the value element then (a picture's Tag)
        QTest::addColumn<QVariant>("guardado");      // the store's column; none: no column
        QTest::addColumn<QString>("vista");          // the read-only view's box
        QTest::addColumn<QString>("recuperado");     // the recovery copy's line
        QTest::addColumn<QString>("escrito");        // the design page's template line
        QTest::addColumn<QString>("predeterminado"); // the design grid's default then

        QTest::newRow("texto") << "TXTCT"
                               << ""
                               << "Dolor leve"
                               << "Dolor leve" << QVariant("Dolor leve") << "Dolor leve"
                               << "Dolor leve"
                               << "Dolor leve"
                               << "Dolor leve";
        // The line break is written "{ENTER}" only in the template. The page, the store, the
        // recovery copy and the grid's default hold a real one.
        QTest::newRow("texto largo") << "TXTAM"
                                     << ""
                                     << "uno{ENTER}dos"
                                     << "uno\ndos" << QVariant("uno\ndos") << "uno\ndos"
                                     << "uno\ndos"
                                     << "uno{ENTER}dos"
                                     << "uno\ndos";
        // A number field holds the whole number typing gives: halves to the even one.
        QTest::newRow("número") << "NUMER"
                                << "#,##0.00"
                                << "1234,5"
                                << "1.234,00" << QVariant(qlonglong(1234)) << "1.234,00"
                                << "1234"
                                << "1234"
                                << "1234";
        // No tie here, so 1234,6 simply goes to the nearest whole number, 1235. The format is
        // spelled with a comma for thousands and a point for decimals, yet the page shows them the
        // other way round.
        QTest::newRow("número con decimales")
            << "NUMER"
            << "#,##0.00"
            << "1234,6"
            << "1.235,00" << QVariant(qlonglong(1235)) << "1.235,00"
            << "1235"
            << "1235"
            << "1235";
        // Zero is shown as a bare "0", without the two decimals that the format gives other
        // numbers.
        QTest::newRow("número cero") << "NUMER"
                                     << "#,##0.00"
                                     << "0"
                                     << "0" << QVariant(qlonglong(0)) << "0"
                                     << "0"
                                     << "0"
                                     << "0";
        // One value in three forms: the Tag and the template say "SI", the store holds true, and
        // the view reads "Sí".
        QTest::newRow("sí o no") << "OSINO"
                                 << ""
                                 << "SI"
                                 << "SI" << QVariant(true) << "Sí"
                                 << "SI"
                                 << "SI"
                                 << "SI";
        // The default stays empty, because a date on the design page is not carried into the grid
        // as a default. The month abbreviation is shown in capitals.
        QTest::newRow("fecha") << "FECHA"
                               << "dd/mmm/yyyy"
                               << "05/03/2026"
                               << "05/MAR/2026" << QVariant(QDate(2026, 3, 5)) << "05/MAR/2026"
                               << "05/03/2026"
                               << "05/03/2026"
                               << "";
        // In this format "nn" stands for the minutes, while "mm" next to the day is the month. The
        // recovery copy adds the seconds, which neither the template nor the page shows.
        QTest::newRow("fecha con hora")
            << "FECHA"
            << "dd/mm/yyyy hh:nn"
            << "01/02/2025 10:30"
            << "01/02/2025 10:30" << QVariant(QDateTime(QDate(2025, 2, 1), QTime(10, 30)))
            << "01/02/2025 10:30"
            << "01/02/2025 10:30:00"
            << "01/02/2025 10:30"
            << "";
        // The entry page takes the 99 from the template, but the design page writes "0" both to
        // its template and to the grid, whatever it shows.
        QTest::newRow("calculado") << "CPOCA"
                                   << ""
                                   << "99"
                                   << "99" << QVariant("99") << "99"
                                   << "99"
                                   << "0"
                                   << "0";
        // A picture leaves no trace of the line: its Tag stays empty, it gives no column to store,
        // and the design page writes no value line for it. The invalid QVariant marks the missing
        // column.
        QTest::newRow("imagen") << "IMGEN"
                                << ""
                                << "x.png"
                                << "" << QVariant() << "<ninguna>"
                                << ""
                                << "<ninguna>"
                                << "";
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        m_enLugarDeRecuperacion.emplace(&m_recuperacion);
        m_enLugarDelFormulario.emplace(&m_formulario);
        // The handler has to be saved before the next assignment replaces it, or the other dialogs
        // would lose their answer.
        m_errores = m_clinica->plataforma()->alEjecutar;
        // The store's dialog is answered "Guardar".
        m_clinica->plataforma()->alEjecutar = [this](QDialog &d) {
            // Dialogs other than the store's get the earlier handler's answer, or a rejection when
            // there was none.
            if (d.objectName() != "APLwDocumentosGuardar")
                return m_errores ? m_errores(d) : int(QDialog::Rejected);
            if (auto *boton = d.findChild<QAbstractButton *>("BotonGuardar"))
                boton->click();
            // The answer is whatever result the clicked button left in the dialog.
            return d.result();
        };
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Recorrido", "Recorrido", true}));
        // What the query list and the search offer.
        QVERIFY(m_clinica->ejecutar("CREATE TABLE ListaRecorrido (Nombre VARCHAR(50))"));
        // "Cardiología" is the row picked from the query list and "Hallado" the one the search
        // must find; "Pediatría" is there as a row neither case chooses.
        for (const char *nombre : {"Cardiología", "Hallado", "Pediatría"})
            QVERIFY(m_clinica->ejecutar("INSERT INTO ListaRecorrido (Nombre) VALUES (?)",
                                        {QString::fromUtf8(nombre)}));
    }

    // Runs after each data row, also after a failed one, so that windows opened by a case do not
    // stay for the next.
    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    void init()
    {
        // Both ways of writing the structure insert the field with order 1, so rows left by an
        // earlier case would put a second field on the page.
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD"));
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_raiz.path()));
        // The platform clock is fixed on the same day as the session, which keeps the results from
        // depending on the day the tests run.
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 11), QTime(8, 49, 8));
    }

    void cadaCamino_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("columna"); // the data table's column
        QTest::addColumn<QString>("linea");   // the template's value line
        QTest::addColumn<QString>("texto");   // the one text of every road
        QTest::addColumn<QString>("configuracion");

        const QString largo = "Largo (-2.147.483.648 a 2.147.483.647)";
        // Names are put together at run time; newRow copies the text, so the temporary string may
        // end with the statement. Kinds that need no configuration leave the last argument out.
        auto fila = [](const QString &nombre, const QString &objeto, const QString &formato,
                       const QString &tamano, const QString &columna, const QString &linea,
                       const QString &texto, const QString &configuracion = QString()) {
            QTest::newRow(qPrintable(nombre))
                << objeto << formato << tamano << columna << linea << texto << configuracion;
        };
        fila("texto corto", "TXTCT", "", "50", "VARCHAR(50)", "Dolor leve", "Dolor leve");
        fila("texto largo", "TXTAM", "", "", "TEXT", "uno{ENTER}dos", "uno\ndos");
        // Each pair holds a format and the text it gives 1234567. A point groups thousands and a
        // comma starts the decimals. A percent sign is only appended, with no multiplication by
        // 100.
        const QList<std::pair<QString, QString>> numeros{
            {"0", "1234567"},       {"0,00", "1234567,00"},       {"#,##", "1234567"},
            {"#.##0", "1.234.567"}, {"#.##0,00", "1.234.567,00"}, {"$ #.##0", "$ 1.234.567"},
            {"0%", "1234567%"},     {"0,00%", "1234567,00%"}};
        for (const auto &[formato, grande] : numeros) {
            // Zero is expected as a plain "0" under every format in the list, even "0,00%" or "$
            // #.##0".
            fila("número " + formato + " cero", "NUMER", formato, largo, "INTEGER", "0", "0");
            fila("número " + formato + " grande", "NUMER", formato, largo, "INTEGER", "1234567",
                 grande);
        }
        fila("incrementable", "NUMIN", "#.##0", largo, "INTEGER", "1500", "1.500");
        fila("sí", "OSINO", "", "", "BOOLEAN", "SI", "Sí");
        // An empty template line on a yes/no field means no, and it must read "No" on every road.
        fila("no", "OSINO", "", "", "BOOLEAN", "", "No");
        // The twelve date formats offered, and the VB spelling of one with time.
        const QList<std::pair<QString, QString>> fechas{{"dd/MM/yyyy", "05/12/2026"},
                                                        {"dd-MMM-yy", "05-DIC-26"},
                                                        {"dd-MMM", "05-DIC"},
                                                        {"MMMM/yyyy", "Diciembre/2026"},
                                                        {"MMM -yy", "DIC -26"},
                                                        {"hh:mm AM/PM", "10:30 AM"},
                                                        {"hh: mm:ss AM/PM", "10: 30:15 AM"},
                                                        {"hh:mm", "10:30"},
                                                        {"hh:mm:ss", "22:30:15"},
                                                        {"dd/MM/yyyy hh:mm", "01/02/2025 10:30"},
                                                        {"mm:ss", "30:15"},
                                                        {"mm:ss,0", "30:15,0"},
                                                        {"dd/mm/yyyy hh:nn", "01/02/2025 10:30"},
                                                        {"", "05/12/2026"}};
        for (const auto &[formato, texto] : fechas)
            fila("fecha " + formato, "FECHA", formato, "", "TIMESTAMP", texto, texto);
        fila("calculado", "CPOCA", "", "", "VARCHAR(50)", "0", "0");
        // The formula 2469/2 gives 1234,5, the same value as the template's line, and the format
        // turns it into "1.234,50".
        fila("calculado con fórmula", "CPOCA", "#.##0,00", "", "VARCHAR(50)", "1234,5", "1.234,50",
             "2469/2");
        fila("listado", "LSTDO", "", "", "VARCHAR(255)", "Ítem 2", "Ítem 2",
             "Ítem 1;Ítem 2;Ítem 3");
        fila("listado de BD", "LSTBD", "", "", "VARCHAR(255)", "Cardiología", "Cardiología",
             "SELECT Nombre FROM ListaRecorrido ORDER BY Nombre;ZUV Datos");
        fila("búsqueda", "BUSBD", "", "", "VARCHAR(255)", "Hallado", "Hallado",
             "SELECT Nombre FROM ListaRecorrido WHERE Nombre LIKE `%<Valor a Buscar>%`;ZUV "
             "Datos");
        fila("imagen", "IMGEN", "", "", "VARCHAR(255)", "x.png", "<ninguna>");
    }

    // One value, one text: a template's line taken by the entry page, the
    // value given as a person gives it, a recovery copy taken up,
    // the design page (its file saved back byte for byte), the store, the
    // view after the store and from it, both printouts, and the value as the
    // field's default.
    void cadaCamino()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, formato);
        QFETCH(QString, tamano);
        QFETCH(QString, columna);
        QFETCH(QString, linea);
        QFETCH(QString, texto);
        QFETCH(QString, configuracion);
        QVERIFY(estructura(objeto, formato, tamano, columna, configuracion));
        const structures::DescriptorCampo *tipo = structures::descriptorCampo(objeto);
        QVERIFY(tipo);
        // False for the picture, the kind whose expected text is the marker; comparisons that need
        // a value box are skipped for it.
        const bool conCaja = tipo->conCaja();
        const QString plantilla = data::sesion().ZUVGLvCarpetaPlantillas + "R.mvvpdc";
        // A template is the document's name, the field's name in brackets and then its value. The
        // line is written as it stands, with "{ENTER}" not yet turned into a line break.
        QVERIFY(data::Texto::escribirLineas(plantilla, {"Recorrido", "[c]", linea},
                                            data::Texto::Respaldo::Rechazar)
                    .ok);

        // The template on a new entry.
        APLwDocumentos *w = entrada(1, "R");
        QVERIFY(w && w->pagina(1));
        PaginaCampos &p = *w->pagina(1);
        QCOMPARE(conCaja ? enPagina(p) : QString("<ninguna>"), texto);
        // These columns are the reference for the rest of the test: the value given by hand, the
        // recovery copy and the field's default must all produce the same ones.
        const QVector<QPair<QString, QVariant>> columnas = columnasPagina(p);

        // The value given as a person gives it, on another new entry.
        APLwDocumentos *otra = entrada(1);
        QVERIFY(otra && otra->pagina(1));
        if (conCaja) {
            QCOMPARE(columnas.size(), 1);
            bool dado = false;
            // The stored form of the value goes along too, because a date and a yes/no are given
            // by hand from it and not from the template's line.
            darComoPersona(*otra, linea, columnas.first().second, &dado);
            // A failed check inside the helper ends only the helper, so the test has to stop
            // itself here.
            if (QTest::currentTestFailed())
                return;
            if (dado) {
                QCOMPARE(enPagina(*otra->pagina(1)), texto);
                QCOMPARE(columnasPagina(*otra->pagina(1)), columnas);
            }
        }

        // A recovery copy taken up on the other entry.
        QStringList problemas;
        // The page is cleared first, so that the value compared next can come only from the
        // recovery copy and not from what was typed.
        otra->pagina(1)->proModulo_Documento_Limpiar();
        editor::aplicarCampos(*otra->pagina(1), editor::camposDePagina(p),
                              [&problemas](const QString &p) { problemas << p; });
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join('\n')));
        if (conCaja)
            QCOMPARE(enPagina(*otra->pagina(1)), texto);
        QCOMPARE(columnasPagina(*otra->pagina(1)), columnas);
        // The other entry is closed without being stored. Only the first one reaches the data
        // table, where exactly one row is expected later.
        otra->proFormDatos_Abrir(false);
        otra->close();

        // The design page shows it alike and writes the file back as it was.
        AnfitrionPrueba a;
        a.cargar({campoPrueba("c", objeto, 1, 1, 8, 2)});
        // The format goes into the grid before the page is installed and loaded, since the page is
        // built from the grid.
        a.campos.fijarCelda(1, structures::ColCampos::Formato, formato);
        const auto diseno = paginaInstalada(a);
        diseno->proModulo_Documento_LoadLST();
        QStringList lineas;
        QVERIFY(data::Texto::leerLineas(plantilla, lineas));
        structures::ponerPlantilla(*diseno, lineas);
        if (conCaja)
            QCOMPARE(enPagina(*diseno->findChild<PaginaCampos *>()), texto);
        if (objeto != "CPOCA" && objeto != "IMGEN") { // these write "0" and nothing
            // The copy gets its own name, so the original stays on disk to be compared with it.
            const QString copia = data::sesion().ZUVGLvCarpetaPlantillas + "R2.mvvpdc";
            QVERIFY(data::Texto::escribirLineas(
                        copia, structures::lineasPlantilla("Recorrido", {diseno->campo(1)}).lineas,
                        data::Texto::Respaldo::Rechazar)
                        .ok);
            // The files are compared as bytes, which also covers the encoding and the line endings
            // that reading by lines would hide.
            QFile original(plantilla), escrita(copia);
            QVERIFY(original.open(QIODevice::ReadOnly) && escrita.open(QIODevice::ReadOnly));
            QCOMPARE(escrita.readAll(), original.readAll());
        }

        // The store, what it kept, the view after it and its printout.
        QVERIFY(w->proFormDatos_Guardar());
        if (conCaja) {
            // The data table was created anew for this case, so one row means the entry was stored
            // once. Its raw column value, put through the field's format, must read like the page.
            const data::ResultadoBd r =
                data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT c FROM Recorrido");
            QVERIFY(r.ok && r.filas.size() == 1);
            QCOMPARE(tipo->textoValor(r.filas.first().value(0), formato), texto);
        }
        // The view is built again from what was stored: the page is a new one.
        w->proFormDatos_MostrarGuardado();
        QVERIFY(w->pagina(1));
        QCOMPARE(vista(*w->pagina(1)), texto);
        QCOMPARE(impreso(*w->pagina(1)), texto);

        // The entry opened from the store, and its printout.
        APLwDocumentos *abierta = entrada(2);
        QVERIFY(abierta && abierta->pagina(1));
        QCOMPARE(vista(*abierta->pagina(1)), texto);
        QCOMPARE(impreso(*abierta->pagina(1)), texto);

        // The value as the field's default, on a new entry (a date takes only
        // "HOY", a picture is no value).
        if (conCaja && tipo->forma() != structures::FormaValor::Fecha) {
            // A default holds a real line break where the template has "{ENTER}".
            const QString predeterminado = QString(linea).replace("{ENTER}", "\n");
            // The value goes into the place between the two marks that estructura left empty. The
            // update needs no condition, as the table holds one row, and it must come before the
            // new entry is opened.
            QVERIFY(m_clinica->ejecutar("UPDATE EstructuraDocumentosD SET Datos = ?",
                                        {"ZUV5¶" + predeterminado + "¶" + configuracion}));
            // No template is given, so the value on this page can come only from the default.
            APLwDocumentos *nueva = entrada(1);
            QVERIFY(nueva && nueva->pagina(1));
            QCOMPARE(enPagina(*nueva->pagina(1)), texto);
            QCOMPARE(columnasPagina(*nueva->pagina(1)), columnas);
        }
    }

    void paginaDeEntrada_data() { tabla(); }

    // Template → page → store → recovery onto a new entry → read-only view.
    void paginaDeEntrada()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, formato);
        QFETCH(QString, linea);
        QFETCH(QString, mostrado);
        QFETCH(QVariant, guardado);
        QFETCH(QString, vista);
        QFETCH(QString, recuperado);
        // The table was emptied by init, so this is the page's only field and has index 1.
        QVERIFY(campo(objeto, formato));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(p);

        QString problema;
        // The date reader is passed in, here the one for template lines; the problem text explains
        // a value that could not be placed.
        QVERIFY2(ponerValorCampo(*p, 1, linea, structures::leerMomentoPlantilla, &problema),
                 qPrintable(problema));
        // The fetched variable has the name of the method and hides it, hence the explicit this.
        QCOMPARE(this->mostrado(*p), mostrado);

        const QVector<QPair<QString, QVariant>> columnas = columnasPagina(*p);
        // An invalid value in the table means that the field, a picture, must give no column at
        // all.
        if (guardado.isValid())
            QCOMPARE(columnas, (QVector<QPair<QString, QVariant>>{{"c", guardado}}));
        else
            QVERIFY(columnas.isEmpty());

        const QVector<editor::CampoRecuperacion> copia = editor::camposDePagina(*p);
        // The recovery copy lists the field even when it has nothing to store; a picture is copied
        // with an empty value.
        QCOMPARE(copia.size(), 1);
        QCOMPARE(copia.first().nombre, QString("c"));
        QCOMPARE(copia.first().valor, recuperado);
        auto otra = abrir();
        QStringList problemas;
        editor::aplicarCampos(*otra->pagina(1), copia,
                              [&problemas](const QString &p) { problemas << p; });
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join('\n')));
        // The copy is judged by the columns it produces, so a difference in spelling, such as the
        // seconds added to a time, does not matter as long as the stored value is the same.
        QCOMPARE(columnasPagina(*otra->pagina(1)), columnas);

        w->proFormDatos_MostrarGuardado();
        const auto *caja = p->control<QPlainTextEdit>(Arreglo::VIEW, 1);
        QCOMPARE(caja ? caja->toPlainText() : QString("<ninguna>"), vista);
    }

    void paginaDeDiseno_data() { tabla(); }

    // Template → page → the grid's default → the template the page writes →
    // the page rebuilt from its grid.
    void paginaDeDiseno()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, formato);
        QFETCH(QString, linea);
        QFETCH(QString, mostrado);
        QFETCH(QString, escrito);
        QFETCH(QString, predeterminado);
        AnfitrionPrueba a;
        a.cargar({campoPrueba("c", objeto, 1, 1, 8, 2)});
        // The format must be in the grid before the page is loaded, or the value would be shown
        // without it.
        a.campos.fijarCelda(1, structures::ColCampos::Formato, formato);
        const auto pagina = paginaInstalada(a);
        structures::PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        auto *disenada = pagina->findChild<PaginaCampos *>();
        QVERIFY(disenada);

        // The same three-line layout as a template on disk: name, bracketed field and value.
        structures::ponerPlantilla(p, {"D", "[c]", linea});
        QCOMPARE(this->mostrado(*disenada), mostrado);

        // Copies the value on the page into the grid's default, the cell checked next and used
        // again for the rebuilt page at the end.
        structures::proPanelCampos_LeerPagina(p, a.campos);
        QCOMPARE(a.campos.celda(1, structures::ColCampos::DatosPREDET).toString(), predeterminado);

        const structures::EscrituraPlantilla e = structures::lineasPlantilla("D", {p.campo(1)});
        QVERIFY(e.ok);
        // Index 2 is the value line, after the name and the field. A picture writes none, and the
        // fallback text stands for it.
        QCOMPARE(e.lineas.value(2, "<ninguna>"), escrito);

        // The template the page wrote, read back onto the cleared page.
        p.proModulo_Documento_Limpiar();
        structures::ponerPlantilla(p, e.lineas);
        // Reading and writing again must change nothing, even for a calculated field, whose
        // written "0" differs from the 99 first put on the page.
        QCOMPARE(structures::lineasPlantilla("D", {p.campo(1)}).lineas, e.lineas);

        // The grid's default is what a rebuilt page starts from.
        p.proModulo_Documento_LoadLST();
        // Dates and pictures have an empty default and so nothing to start from. A calculated
        // field is left out because its default is "0" while the page showed 99.
        if (!predeterminado.isEmpty() && objeto != "CPOCA")
            QCOMPARE(this->mostrado(*pagina->findChild<PaginaCampos *>()), mostrado);
    }
};

// Creates the application object that the windows, the focus and the simulated keys and clicks
// depend on.
QTEST_MAIN(TstRecorridoValores)
#include "tst_recorridovalores.moc"
