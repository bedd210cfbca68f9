/*
 * Drives the patient form from filling in to storing, against a test database and a window double,
 * and checks marks, messages, rows, photo files and the calls made to the window. A test usually
 * starts with nuevo(), which fills a form that passes the checks, then spoils or changes what it
 * is about and runs a check, a save or an exit. Answers to questions and chosen files are queued
 * before the action that asks for them. The clinic, the window and the archive folder live through
 * the whole run, while init() renews the session and empties what was recorded.
 */
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/ImagenesMalas.h"
#include "patients/ModuloPrueba.h"
#include "patients/VentanaFalsa.h"
#include "ui/BotonPlano.h"
#include "ui/Propiedades.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace patients;

namespace
{

// Asked both on leaving an item and by the complete check. The answer No stays on the form with
// the check refused; Yes goes to the other patient.
const char *const kRepetido =
    "¡Upps lo siento!, no te puedo dejar seguir; al parecer ya existe ¿quieres que te la muestre?";

// The checks return a single bool, so the tests read which items were refused from the colour of
// their borders.
bool marcado(const QWidget *borde)
{
    return FormularioPAC::color(borde) == ui::ColorVB(5987062);
}

// A module whose checks pass and whose store fails.
class ModuloSinAlmacen : public ModuloPAC
{
public:
    // Passing without a look at the form lets an empty new patient get as far as the failing
    // store.
    bool proPAC_FormDatos_Validar() override { return true; }
    bool proPAC_FormDatos_Guardar() override { return false; }
};

} // namespace

// Qt Test runs the slots in the order they are declared, on one object, and the database is not
// rebuilt between them. A stored row, a renamed table or a moved page is still there for the next
// test. Some numbers are used twice, such as H26 and H28, which works because the earlier test
// with that number stores no row.
class TstGuardar : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;
    VentanaFalsa m_ventana;
    // Puts m_ventana in the place of the application's window. It is filled in initTestCase and
    // declared after m_ventana, so it is destroyed before the object it points to.
    std::optional<core::Sustitucion<core::VentanaAPP>> m_enLugarDeLaVentana;
    // The session's archive folder, where saves write the photos. It is shared by all tests, so
    // each photo test looks for files under its own patient number.
    QTemporaryDir m_archivo;
    QTemporaryDir m_fuentes; // files the user picks from, outside `Archivo`

    // Valid only after initTestCase has created the clinic.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Starts from a reset session, so nothing a former test put into it survives. The permissions
    // are granted here so that a refusal in a test comes from the data and not from a missing
    // right.
    void sesion()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        // The birth date check measures against this day: 05/03/2024 is accepted and 06/03/2024 is
        // refused.
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        // QTemporaryDir::path() has no closing slash, and the session holds the folder with one.
        s.ZUVGLvCarpetaArchivo = m_archivo.path() + "/";
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvPermisoPacientesCrear = true;
        s.ZUVGLvPermisoPacientesEditar = true;
        s.ZUVGLvPermisoOcupacionesCrear = true;
    }

    // A new patient with every required item and a picked residence and occupation.
    void nuevo(const QString &historia, const QString &identificacion, const QString &apellido)
    {
        // A former test may have left the form in edition with unsaved changes. Both states are
        // dropped before the new patient is started.
        mod().fijarFormDatosProceso(0);
        mod().proPAC_FormDatos_Cambios(false);
        mod().proPAC_FormDatos_Nuevo();
        FormularioPAC &f = form();
        // Setting item 1 also proposes its value as the document number in item 2, so item 2 has
        // to be filled after it.
        f.ponerTexto(1, historia);
        f.ponerTexto(2, identificacion);
        f.ponerTexto(3, "Luz");
        // With the first name Luz this makes the full name, which the duplicate check also looks
        // up. Two stored patients therefore need different surnames here.
        f.ponerTexto(5, apellido);
        f.ponerTexto(7, "05/03/1980");
        f.ponerTexto(8, "300");
        f.ponerTexto(13, "Calle 1");
        // elRegistroDeErroresNoGuardaValores searches the error log for this text, so the two must
        // change together.
        f.ponerTexto(16, "Nota privada secreta");
        // Lists 5 and 8 are left out because typed text is not enough for them; they are filled
        // below as picked items.
        for (int n : {1, 2, 3, 4, 9, 10, 11, 12, 17, 18, 19, 20})
            f.ponerTextoLista(n, "x" + QString::number(n));
        f.ponerTextoLista(5, "Carpintero");
        // A picked item is known by two things together, a key in its tag and the read-only state.
        // Without either of them the complete check marks the item.
        FormularioPAC::ponerTag(f.itemLista(5), "Carpintero");
        f.itemLista(5)->setReadOnly(true);
        f.ponerTextoLista(8, "BOGOTÁ, D.C. (BOGOTÁ, D.C.)");
        FormularioPAC::ponerTag(f.itemLista(8), "1111001");
        f.itemLista(8)->setReadOnly(true);
    }

    // Reads one column of a stored patient. The column name is joined into the statement because a
    // placeholder can carry only values, so it must be a fixed name written in the test; the
    // number is bound.
    QVariant columna(const QString &col, const QString &historia)
    {
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT " + col + " FROM Pacientes WHERE NoHistoria = ?",
            {historia});
        return r.valor(0, col);
    }

    // A picture file written where the user picks files.
    QString jpeg(const QString &nombre, Qt::GlobalColor color)
    {
        // Different colours give files with different bytes, which lets a test tell which of two
        // pictures was stored. A failed write returns an empty path, which some tests check before
        // going on.
        QImage imagen(40, 30, QImage::Format_RGB32);
        imagen.fill(color);
        const QString ruta = m_fuentes.filePath(nombre);
        return imagen.save(ruta, "JPG") ? ruta : QString();
    }

    // A file that cannot be opened gives an empty array, the same as an empty file, so a
    // comparison means something only when one side is known to have content.
    static QByteArray bytes(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Chooses `ruta` through the photo's button, as the user does.
    void elegirFoto(const QString &ruta)
    {
        // The click runs its handler before it returns, so the path must already be waiting in the
        // queue when the file is asked for.
        plataforma().archivos.enqueue(ruta);
        form().fotoAgregar()->click();
    }

    // Counts instead of answering yes or no, so that a value of 1 after a save also rules out a
    // second row for the same number.
    int filas(const QString &historia)
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(),
                                   "SELECT NoHistoria FROM Pacientes WHERE NoHistoria = ?",
                                   {historia})
            .filas.size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The order matters: sesion() takes its connections from the clinic, and the window double
        // must be in place before the module starts its interface in proPAC_UI_Iniciar.
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        QVERIFY(m_archivo.isValid());
        m_enLugarDeLaVentana.emplace(&m_ventana);
        m_ventana.alojar();
        // The duplicate checks run into these two rows: number H1, document 11 and name Ana Ruiz,
        // or document CE77. Changing them changes what several tests expect.
        QVERIFY(m_clinica->agregarPaciente("H1", "Ana Ruiz", "11"));
        QVERIFY(m_clinica->agregarPaciente("H2", "Eva Sol", "CE77"));
        // Entries kept under a number whose patient was deleted.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion) VALUES (?, ?, ?)",
            {"HUERFANA", 1, "Consulta"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion) VALUES (?, ?, ?)",
            {"H1", 1, "Consulta"}));
        sesion();
        mod().proPAC_UI_Iniciar();
    }
    void cleanupTestCase()
    {
        // The widgets under the root are destroyed while the clinic and its platform still exist.
        m_ventana.raiz.reset();
        delete m_clinica;
    }
    void init()
    {
        // Runs before each test and each data row. Tests change the session, for example by
        // emptying the archive folder, so it is set up again here. proPAC_UI_Iniciar is not
        // repeated, so the state of the items has to come from nuevo() or
        // proPAC_FormDatos_Mostrar.
        sesion();
        m_ventana.alojar();
        plataforma().mensajes.clear();
        // An answer or a file that a test queued and did not use would otherwise be handed to the
        // next one.
        plataforma().respuestas.clear();
        plataforma().archivos.clear();
        m_ventana.llamadas.clear();
    }

    // --- The complete check ----------------------------------------------------------

    void sinModoNoSeComprueba()
    {
        // Process 1 is a new patient and 2 a loaded one. With 0 the check refuses at once and the
        // message is the only thing it says.
        mod().fijarFormDatosProceso(0);
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, pero no indicaste si estabas creando o "
                             "modificando. Deberás comenzar de nuevo"});
    }

    void unIntentoMarcaTodoLoQueFalta()
    {
        // Four items are spoiled at once, three emptied and one with a wrong address. All four
        // must be marked by a single call, which shows that the check goes on after the first
        // fault.
        nuevo("H20", "2020", "Mora");
        form().ponerTexto(3, "");
        form().ponerTexto(8, "");
        form().ponerTextoLista(11, "");
        form().ponerTexto(12, "a@b");
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        QVERIFY(marcado(form().bordeTexto(3)));
        QVERIFY(marcado(form().bordeTexto(8)));
        QVERIFY(marcado(form().bordeLista(11)));
        QVERIFY(marcado(form().bordeTexto(12)));
        // An item with a good value stays unmarked, so the marks are not simply put on the whole
        // form.
        QVERIFY(!marcado(form().bordeTexto(5)));
        QCOMPARE(form().guardar()->text(), QString("Guardar"));
        QCOMPARE(filas("H20"), 0);
    }

    // A picked item is locked and keyed; a typed one is neither. The photo
    // chosen must still exist.
    void marcasDeLoElegido_data()
    {
        // An empty mark means the check must pass. Otherwise exactly the named border is marked
        // and the other two of the three are not, so a fault in one picked item does not spill
        // over to another.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("marca");
        QTest::newRow("todo elegido") << ""
                                      << "";
        QTest::newRow("ocupacion escrita") << "ocupacion escrita"
                                           << "lista 5";
        QTest::newRow("ocupacion sin clave") << "ocupacion sin clave"
                                             << "lista 5";
        QTest::newRow("residencia escrita") << "residencia escrita"
                                            << "lista 8";
        QTest::newRow("residencia sin clave") << "residencia sin clave"
                                              << "lista 8";
        QTest::newRow("foto que falta") << "foto que falta"
                                        << "foto";
    }
    void marcasDeLoElegido()
    {
        QFETCH(QString, caso);
        QFETCH(QString, marca);
        nuevo("H44", "4444", "Marca");
        FormularioPAC &f = form();
        // Each case takes away just one of the two signs of a picked item and leaves its text
        // alone. The residence gets a blank instead of an empty key, so a key made of blanks must
        // count as none.
        if (caso == "ocupacion escrita")
            f.itemLista(5)->setReadOnly(false);
        else if (caso == "ocupacion sin clave")
            FormularioPAC::ponerTag(f.itemLista(5), "");
        else if (caso == "residencia escrita")
            f.itemLista(8)->setReadOnly(false);
        else if (caso == "residencia sin clave")
            FormularioPAC::ponerTag(f.itemLista(8), " ");
        if (caso == "foto que falta") {
            // Chosen, then gone from its folder before the save.
            const QString origen = jpeg("ya-no-esta.jpg", Qt::red);
            QVERIFY(!origen.isEmpty());
            elegirFoto(origen);
            QVERIFY(mod().ZUVPACvFormImagenCambios());
            QVERIFY(QFile::remove(origen));
        }
        QCOMPARE(mod().proPAC_FormDatos_Validar(), marca.isEmpty());
        QCOMPARE(marcado(f.bordeLista(5)), marca == "lista 5");
        QCOMPARE(marcado(f.bordeLista(8)), marca == "lista 8");
        // Text border 0 belongs to the photo and not to a typed item.
        QCOMPARE(marcado(f.bordeTexto(0)), marca == "foto");
        // Drops the picks and the photo of this row, so that a path to a deleted file does not
        // stay in the form.
        mod().proPAC_FormDatos_Limpiar();
    }

    // The pick list's border shows where the focus is.
    void bordeDeLaListaEmergente()
    {
        nuevo("H47", "4747", "Borde");
        QCOMPARE(FormularioPAC::color(form().listas()), ui::ColorVB(14737632));
        mod().ModuloPAC_Form_ItemListBoton_Click(1);
        QVERIFY(!form().listas()->isHidden());
        // The window is not shown here and cannot hold the real focus, so the focus events are
        // sent straight to the list.
        QFocusEvent entra(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(form().listasLista(), &entra);
        QCOMPARE(FormularioPAC::color(form().listas()), ui::ColorVB(12431016));
        // The item that opened the list shares its focus colour, so the two are seen to belong
        // together.
        QCOMPARE(FormularioPAC::color(form().bordeLista(1)), ui::ColorVB(12431016));
        // Losing the focus does two things, both checked below: the border returns to its resting
        // colour and the list closes.
        QFocusEvent sale(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(form().listasLista(), &sale);
        QCOMPARE(FormularioPAC::color(form().listas()), ui::ColorVB(14737632));
        QVERIFY(form().listas()->isHidden());
    }

    // An item at the bottom of the visible page opens its list upwards by
    // what would not show, so that the whole list lies in sight.
    void laListaEmergenteQuedaALaVista()
    {
        nuevo("H48", "4848", "Vista");
        // Positions inside the viewport can be trusted only once the window has been shown and
        // laid out.
        m_ventana.raiz->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.raiz.get()));
        QWidget *vista = m_ventana.marcos.marco; // ModuloPAC_FRM, the page's viewport
        QWidget *pagina = m_ventana.marcos.pagina;
        QFrame *borde = form().bordeLista(20);
        const QPoint antes = pagina->pos();
        // The lower edge of item 20 in the viewport's coordinates, which is where a list opening
        // downwards would begin.
        const int bajo = borde->mapTo(vista, QPoint(0, borde->height())).y();
        // Moves the page until the item's lower edge is ten pixels above the bottom of the view.
        // With a view 600 high and the edge at 900 the page moves by 600 - 10 - 900 = -310, and
        // the edge lands at 590. A list opened downwards from there would have ten pixels to show
        // itself in.
        pagina->move(pagina->x(), pagina->y() + (vista->height() - 10 - bajo));
        mod().ModuloPAC_Form_ItemListBoton_Click(20);
        QWidget *lista = form().listas();
        QVERIFY(!lista->isHidden());
        // Brought into the same coordinates as the viewport, since the list may have another
        // parent and its own position would not be comparable.
        const QRect enVista(lista->mapTo(vista, QPoint(0, 0)), lista->size());
        QVERIFY2(vista->rect().contains(enVista),
                 qPrintable(QString("lista %1,%2 %3x%4 en una vista de %5x%6")
                                .arg(enVista.x())
                                .arg(enVista.y())
                                .arg(enVista.width())
                                .arg(enVista.height())
                                .arg(vista->width())
                                .arg(vista->height())));
        lista->hide();
        // Later tests use the same page, so it goes back to where it was.
        pagina->move(antes);
        m_ventana.raiz->hide();
    }

    // Emptying the form gives the picked items back to typing.
    void vaciarDesbloqueaLoElegido()
    {
        nuevo("H45", "4545", "Vaciar");
        QVERIFY(form().itemLista(5)->isReadOnly());
        QVERIFY(form().itemLista(8)->isReadOnly());
        mod().proPAC_FormDatos_Limpiar();
        // The key must go together with the lock. A key left behind would belong to a value that
        // is no longer in the item.
        for (int n : {5, 8}) {
            QVERIFY(!form().itemLista(n)->isReadOnly());
            QCOMPARE(FormularioPAC::tag(form().itemLista(n)), QString());
        }
    }

    void correo_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<bool>("valido");
        // The rows fix the rule: a dot must come somewhere after the at sign. So "a@b." passes
        // with nothing behind the dot, while "a.b@c" fails although it has both signs. Blanks
        // alone count as no address, which is allowed.
        QTest::newRow("sin punto") << "a@b" << false;
        QTest::newRow("punto al final") << "a@b." << true;
        QTest::newRow("punto antes") << "a.b@c" << false;
        QTest::newRow("sin arroba") << "ab.c" << false;
        QTest::newRow("blancos") << "   " << true;
    }
    void correo()
    {
        QFETCH(QString, correo);
        QFETCH(bool, valido);
        nuevo("H21", "2121", "Soto");
        form().ponerTexto(12, correo);
        QCOMPARE(mod().proPAC_FormDatos_Validar(), valido);
        QCOMPARE(marcado(form().bordeTexto(12)), !valido);
    }

    void fechaDeNacimiento_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("basico");
        QTest::addColumn<bool>("valida");
        // The limit is the session's date, 5 March 2024, and it is included: someone may be born
        // on the day of entry.
        QTest::newRow("dia de entrada") << "05/03/2024" << false << true;
        QTest::newRow("dia siguiente") << "06/03/2024" << false << false;
        QTest::newRow("marcador") << "dd/mm/aaaa" << false << false;
        QTest::newRow("marcador en modo basico") << "dd/mm/aaaa" << true << false;
        // When the date is not required an empty item passes, but the placeholder is still refused
        // by the complete check, as the row above shows.
        QTest::newRow("vacia en modo basico") << "" << true << true;
    }
    void fechaDeNacimiento()
    {
        QFETCH(QString, fecha);
        QFETCH(bool, basico);
        QFETCH(bool, valida);
        nuevo("H22", "2222", "Rey");
        // Whether the item is required is held by its title, so changing the title is enough to
        // switch the rule.
        if (basico)
            ui::marcarRequerido(form().tituloTexto(7), false);
        form().ponerTexto(7, fecha);
        const bool sale = mod().ModuloPAC_Form_ItemText_Validate(7);
        // Leaving the item lets the placeholder pass; the complete check does not.
        QCOMPARE(sale, valida || fecha == "dd/mm/aaaa");
        // A message appears exactly when leaving is refused; an accepted value passes in silence.
        QCOMPARE(plataforma().mensajes.isEmpty(), sale);
        mod().proPAC_FormDatos_Validar();
        QCOMPARE(marcado(form().bordeTexto(7)), !valida);
        // The title belongs to the form shared by all tests, so the date is made required again.
        ui::marcarRequerido(form().tituloTexto(7), true);
    }

    void clavesRepetidas_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("valor");
        // Typed in small letters while the stored number is H1, so the row also covers the lookup
        // by capitals.
        QTest::newRow("historia") << 1 << "h1";
        QTest::newRow("identificacion") << 2 << "11";
        QTest::newRow("nombre") << 3 << "Ana";
    }
    void clavesRepetidas()
    {
        QFETCH(int, item);
        QFETCH(QString, valor);
        nuevo("H23", "2323", "Ruiz");
        // The surname Ruiz comes from nuevo(); with Ana it makes the stored name Ana Ruiz. The
        // number and the document stay free, so the name alone causes the refusal.
        if (item == 3) // "ANA RUIZ"
            form().ponerTexto(3, valor);
        else
            form().ponerTexto(item, valor);
        // No declines to see the other patient. The check still fails, because the value remains a
        // duplicate.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        QVERIFY(plataforma().textos().contains(kRepetido));
        QCOMPARE(filas("H23"), 0);
    }

    // Both numbers are stored in capitals, so the check on leaving looks for
    // the capitals too, and shows them.
    void numerosEnMayusculasAlSalir_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("historia") << 1 << "h1";
        // The blanks around it must go before the lookup, or CE77 would not be found. The item
        // then shows the trimmed text in capitals even though it was refused.
        QTest::newRow("identificacion") << 2 << " ce77 ";
    }
    void numerosEnMayusculasAlSalir()
    {
        QFETCH(int, item);
        QFETCH(QString, tecleado);
        nuevo("H25", "2525", "Vega");
        form().ponerTexto(item, tecleado);
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(!mod().ModuloPAC_Form_ItemText_Validate(item));
        QCOMPARE(plataforma().textos(), QStringList{kRepetido});
        QCOMPARE(form().texto(item), tecleado.trimmed().toUpper());
    }

    void laHistoriaEnMayusculasNoPisaElDocumento()
    {
        nuevo("H26", "2626", "Cruz");
        form().ponerTexto(1, "h26a");
        QCOMPARE(form().texto(2), QString("h26a")); // proposed as the document number
        // While item 2 still holds the proposal it follows item 1, so both change from h26a to
        // H26A.
        QVERIFY(mod().ModuloPAC_Form_ItemText_Validate(1));
        QCOMPARE(form().texto(1), QString("H26A"));
        QCOMPARE(form().texto(2), QString("H26A"));
        // Item 2 typed by hand after item 1; then item 1 is entered and left again.
        form().ponerTexto(1, "h26b");
        form().ponerTexto(2, "doc 9");
        // Item 2 no longer equals item 1, so it is taken as the user's own. It keeps "doc 9" as
        // typed, without even being put into capitals.
        QVERIFY(mod().ModuloPAC_Form_ItemText_Validate(1));
        QCOMPARE(form().texto(1), QString("H26B"));
        QCOMPARE(form().texto(2), QString("doc 9"));
    }

    // Only printable characters other than digits and "/" are dropped: Tab and
    // Shift+Tab still leave the item.
    void teclasDeLaFecha_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("cifras y barra") << "05/03/1980"
                                        << "05/03/1980";
        // The letters, the hyphen, the dot and the final blank are dropped one by one, which
        // leaves 0, 5, /, 0 and 3.
        QTest::newRow("letras y signos") << "0a5-/x0.3 "
                                         << "05/03";
        // The middle character is a digit to Unicode but not one of 0 to 9. A filter that asked
        // QChar::isDigit would let it through.
        QTest::newRow("cifras de otra escritura") << QString::fromUtf8("1٢3") << "13";
    }
    void teclasDeLaFecha()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        nuevo("H34", "3434", "Tecla");
        QLineEdit *fecha = form().itemLinea(7);
        // Emptied without ponerTexto, so that the text compared at the end consists only of the
        // keys sent.
        fecha->clear();
        // Key events with their text, as a keyboard of any layout sends them.
        for (const QChar c : tecleado) {
            // Qt's key codes for letters equal the ASCII capitals, so "a" goes out with the code
            // of "A". Other characters have no such code and go as unknown, so the filter has to
            // decide by the event's text.
            const int tecla = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(fecha, &pulsada);
        }
        QCOMPARE(fecha->text(), queda);
    }
    void tabSaleDeLaFecha_data()
    {
        QTest::addColumn<bool>("atras");
        QTest::newRow("Tab") << false;
        QTest::newRow("Mayús+Tab") << true;
    }
    void tabSaleDeLaFecha()
    {
        QFETCH(bool, atras);
        nuevo("H35", "3535", "Tab");
        m_ventana.raiz->show();
        // The real focus moves only inside an active window, so the test waits for that before it
        // sets the focus.
        QApplication::setActiveWindow(m_ventana.raiz.get());
        QVERIFY(QTest::qWaitForWindowActive(m_ventana.raiz.get()));
        QLineEdit *fecha = form().itemLinea(7);
        fecha->setFocus();
        QCOMPARE(QApplication::focusWidget(), fecha);
        QTest::keyClick(fecha, Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(QApplication::focusWidget() != fecha);
        // The date from nuevo() is valid, so leaving it has nothing to report and no message can
        // hold the focus back.
        QVERIFY(plataforma().textos().isEmpty());
        m_ventana.raiz->hide();
    }

    // A click into an item selects its whole text, as Tab does: digits typed
    // into the birth date's placeholder take its place.
    void clicSeleccionaElTexto_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("fecha vacía") << 7 << "dd/mm/aaaa"
                                     << "05/03/1980";
        QTest::newRow("nombre") << 3 << "Luz"
                                << "Marta";
    }
    void clicSeleccionaElTexto()
    {
        QFETCH(int, item);
        QFETCH(QString, antes);
        QFETCH(QString, tecleado);
        nuevo("H37", "3737", "Clic");
        form().ponerTexto(item, antes);
        m_ventana.raiz->show();
        QApplication::setActiveWindow(m_ventana.raiz.get());
        QVERIFY(QTest::qWaitForWindowActive(m_ventana.raiz.get()));
        // The focus starts in another item, so that the click is what brings it into the one under
        // test.
        form().itemLinea(2)->setFocus();
        QLineEdit *caja = form().itemLinea(item);
        QTest::mouseClick(caja, Qt::LeftButton, {}, caja->rect().center());
        QCOMPARE(QApplication::focusWidget(), caja);
        // The selection may be made after the click has been handled, so it is waited for and not
        // read at once.
        QTRY_COMPARE(caja->selectedText(), antes);
        // With the old text selected the first key replaces it. Were it not, the digits would be
        // added to "dd/mm/aaaa".
        QTest::keyClicks(caja, tecleado);
        QCOMPARE(caja->text(), tecleado);

        // A second click inside the item with the focus places the cursor.
        QTest::mouseClick(caja, Qt::LeftButton, {}, caja->rect().center());
        // Gives a late selection time to appear, so that its absence means the second click really
        // made none.
        QTest::qWait(20);
        QVERIFY(!caja->hasSelectedText());
        m_ventana.raiz->hide();
    }

    // The checks on leaving an item run when the focus moves inside the
    // window, not when the user switches windows or a pop-up opens.
    void comprobarSoloAlMoverElFoco_data()
    {
        QTest::addColumn<int>("razon");
        QTest::addColumn<bool>("comprueba");
        // The reason is the one difference between the rows: the item and its bad date are the
        // same in all four.
        QTest::newRow("otra ventana") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("menu emergente") << int(Qt::PopupFocusReason) << false;
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("clic") << int(Qt::MouseFocusReason) << true;
    }
    void comprobarSoloAlMoverElFoco()
    {
        QFETCH(int, razon);
        QFETCH(bool, comprueba);
        nuevo("H36", "3636", "Foco");
        // February has no 31st, so a check that runs is bound to speak. The number of messages
        // then tells whether it ran.
        form().ponerTexto(7, "31/02/2020");
        QFocusEvent salida(QEvent::FocusOut, Qt::FocusReason(razon));
        QApplication::sendEvent(form().itemLinea(7), &salida);
        QCOMPARE(plataforma().textos().size(), comprueba ? 1 : 0);
        if (comprueba)
            QVERIFY(plataforma().textos().first().contains("NO es una fecha correcta"));
        QCoreApplication::processEvents(); // the refused item takes the focus back
    }

    // One proper case for storing, showing and looking up: a name with a
    // digit word opens again after saving, and a second one is a duplicate.
    void nombreConCifraSeGuardaYSeEncuentra()
    {
        // The heading shows the name in capitals, while the stored form has a capital only at the
        // start of each word: "2DO" becomes "2do" and "(gemelo)" becomes "(Gemelo)".
        nuevo("H37", "3737", "2DO");
        form().ponerTexto(3, "LUIS");
        form().ponerTexto(4, "(gemelo)");
        QCOMPARE(form().encabezado()->text(), QString("LUIS (GEMELO) 2DO"));
        form().guardar()->click();
        QCOMPARE(columna("Nombre", "H37").toString(), QString("Luis (Gemelo) 2do"));
        QCOMPARE(columna("PrimerApellido", "H37").toString(), QString("2do"));
        QVERIFY(m_ventana.llamadas.contains("ABRIR H37|Luis (Gemelo) 2do"));
        // The stored patient opens by the name the save road hands on.
        mod().proPAC_FormDatos_Mostrar("Nombre", "Luis (Gemelo) 2do");
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
        QCOMPARE(form().texto(1), QString("H37"));

        // A free number and document with the same name in other capitals. Both spellings come to
        // "Luis (Gemelo) 2do", so the second patient is refused as a duplicate.
        nuevo("H38", "3838", "2do");
        form().ponerTexto(3, "luis");
        form().ponerTexto(4, "(GEMELO)");
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        QVERIFY(plataforma().textos().contains(kRepetido));
        QCOMPARE(filas("H38"), 0);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // What pasting may bring: line breaks and control characters never reach
    // a one-line column; the notes keep their lines.
    void textoPegadoSinControles()
    {
        nuevo("H39", "3939", "Pegado");
        // The line break, though two characters, becomes one blank, the tab another, and the
        // control character vanishes, which gives "Calle 1 Apto 2".
        form().ponerTexto(13, QStringLiteral("Calle 1\r\nApto\t2\x01"));
        form().ponerTexto(8, QStringLiteral("300\n555"));
        // In the notes the line break stays and only the control character goes.
        form().ponerTexto(15, QStringLiteral("línea uno\nlínea\x07 dos"));
        form().guardar()->click();
        QCOMPARE(filas("H39"), 1);
        QCOMPARE(columna("Direccion", "H39").toString(), QString("Calle 1 Apto 2"));
        QCOMPARE(columna("Telefono", "H39").toString(), QString("300 555"));
        QCOMPARE(columna("Notas", "H39").toString(), QString("línea uno\nlínea dos"));
    }

    void siMuestraAlOtroPaciente()
    {
        nuevo("H24", "2424", "Gil");
        form().ponerTexto(1, "H1");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        // The item is refused even though the answer was Yes, because the form goes over to
        // another patient and this value is not kept.
        QVERIFY(!mod().ModuloPAC_Form_ItemText_Validate(1));
        // The new patient's entries are given up, so opening H1 does not have to ask about unsaved
        // changes.
        QVERIFY(!mod().ZUVPACvFormDatosCambios());
        // Only the calls from the restoring on are compared. The window has to be restored before
        // the other patient is opened, and nothing may follow.
        QCOMPARE(m_ventana.llamadas.mid(m_ventana.llamadas.indexOf("RESTAURAR")),
                 (QStringList{"RESTAURAR", "ABRIR H1|Ana Ruiz"}));
    }

    void unPacienteModificadoNoSeEncuentraASiMismo()
    {
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "11");
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
        form().ponerTexto(7, "");
        // All three values are in the database, but in the row being edited. A lookup that did not
        // leave this row out would stop every save of a loaded patient.
        QVERIFY(mod().ModuloPAC_Form_ItemText_Validate(1));
        QVERIFY(mod().ModuloPAC_Form_ItemText_Validate(2));
        QVERIFY(mod().proPAC_FormDatos_ValidarRepetidos("Nombre", "Ana Ruiz"));
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void numerosQueNoSePuedenUsar_data()
    {
        QTest::addColumn<QString>("historia");
        QTest::addColumn<QString>("mensaje");
        // These characters are refused because the number becomes part of a file name, as in
        // 0457DP.mvvdd, where a slash or ".." would lead to another folder.
        const QString nombres = "¡Upps lo siento!, el 'Clinara No.' no puede contener / \\ : * ? "
                                "< > |, comillas ni '..'";
        QTest::newRow("subir carpeta") << "../x" << nombres;
        QTest::newRow("barra") << "a/b" << nombres;
        QTest::newRow("comillas") << "a\"b" << nombres;
        QTest::newRow("control") << QString("a\tb") << nombres;
        // Matches the HUERFANA entry from initTestCase in spite of the small letters. A new
        // patient with that number would take over documents that belong to someone else.
        QTest::newRow("paciente eliminado")
            << "huerfana"
            << "¡Upps lo siento!, ese 'Clinara No.' tiene documentos o adjuntos guardados de un "
               "paciente eliminado. Por favor use otro número";
    }
    void numerosQueNoSePuedenUsar()
    {
        QFETCH(QString, historia);
        QFETCH(QString, mensaje);
        nuevo(historia, "2525", "Paz");
        QVERIFY(!mod().ModuloPAC_Form_ItemText_Validate(1));
        QCOMPARE(plataforma().textos(), QStringList{mensaje});
        // Emptied so that the complete check has to give the message itself, and once, instead of
        // being covered by the one from leaving the item.
        plataforma().mensajes.clear();
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        QVERIFY(marcado(form().bordeTexto(1)));
        QCOMPARE(plataforma().textos(), QStringList{mensaje});
    }

    // A store that does not answer the number's check refuses the number as
    // such, never as one of a deleted patient's (the person would be told to
    // change a number that is free).
    void numeroSinRespuestaDelAlmacen()
    {
        nuevo("H28", "2828", "Mar");
        // With the attachments table under another name the lookup fails, which stands for a store
        // that does not answer.
        QVERIFY(
            m_clinica->ejecutar("ALTER TABLE DocumentosAdjuntos RENAME TO DocumentosAdjuntosX"));
        // The result is kept and tested after the table has its name back. A failing QVERIFY
        // leaves the function at once, and the following tests would be without the table.
        const bool valido = mod().ModuloPAC_Form_ItemText_Validate(1);
        QVERIFY(
            m_clinica->ejecutar("ALTER TABLE DocumentosAdjuntosX RENAME TO DocumentosAdjuntos"));
        QVERIFY(!valido);
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, no se pudo comprobar el 'Clinara No.': el almacén "
                             "de datos no respondió. Vuelva a intentarlo."});
        plataforma().mensajes.clear();
        // The same number passes once the store answers, which proves that it was free all along.
        QVERIFY(mod().ModuloPAC_Form_ItemText_Validate(1));
        QCOMPARE(plataforma().textos(), QStringList());
    }

    void noSeCambiaElNumeroDeUnPacienteConDocumentos()
    {
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "11");
        // A well-formed number that nobody has, so the documents stored under H1 are the one thing
        // against the change.
        form().ponerTexto(1, "H1B");
        QVERIFY(!mod().ModuloPAC_Form_ItemText_Validate(1));
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, este paciente ya tiene documentos o adjuntos "
                             "guardados con su 'Clinara No.' y no se puede cambiar"});
    }

    void laOcupacionNuevaSeGuardaUnaVez()
    {
        nuevo("H26", "2626", "Luna");
        form().ponerTextoLista(5, "ebanista");
        // This tag asks for the occupation to be created, and the complete check itself does so.
        FormularioPAC::ponerTag(form().itemLista(5), kCrearOcupacion);
        form().ponerTexto(3, ""); // another check refuses the save
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        // The occupation is stored although the check as a whole failed. From then on the item
        // counts as picked: its key is the stored name and it is locked.
        QCOMPARE(FormularioPAC::tag(form().itemLista(5)), QString("Ebanista"));
        QVERIFY(form().itemLista(5)->isReadOnly());
        // A second attempt finds a picked item and creates nothing. If the creating tag had
        // stayed, each refused save would add another row.
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT Nombre FROM Ocupaciones WHERE Nombre = ?", {"Ebanista"});
        QCOMPARE(r.filas.size(), 1);
    }

    // --- Leaving the form ----------------------------------------------------------

    void confirmarSalir_data()
    {
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("sale");
        QTest::addColumn<int>("preguntas");
        // Without changes there is no question, and the queued answer stays unused. Yes with an
        // empty required item gives two messages, the question and the refusal.
        QTest::newRow("sin cambios") << false << int(ui::Respuesta::Si) << true << 0;
        QTest::newRow("si con un requerido vacio") << true << int(ui::Respuesta::Si) << false << 2;
        // No leaves and drops the entries, while Cancel stays. Neither stores the patient.
        QTest::newRow("no") << true << int(ui::Respuesta::No) << true << 1;
        QTest::newRow("cancelar") << true << int(ui::Respuesta::Cancelar) << false << 1;
    }
    void confirmarSalir()
    {
        QFETCH(bool, cambios);
        QFETCH(int, respuesta);
        QFETCH(bool, sale);
        QFETCH(int, preguntas);
        nuevo("H27", "2727", "Sol");
        // Empty in each row, so that Yes cannot succeed; confirmarSalirSiGuarda covers the Yes
        // that does.
        form().ponerTexto(3, "");
        mod().proPAC_FormDatos_Cambios(cambios);
        plataforma().respuestas.enqueue(ui::Respuesta(respuesta));
        QCOMPARE(mod().proPAC_FormDatos_ConfirmarSalir(), sale);
        QCOMPARE(plataforma().mensajes.size(), preguntas);
        QCOMPARE(filas("H27"), 0);
        if (respuesta == int(ui::Respuesta::Si) && cambios)
            QVERIFY(marcado(form().bordeTexto(3)));
    }

    // The form may be out of sight (the search opened, the window closing):
    // a refused Yes names what stopped it.
    void confirmarSalirRechazadoDicePorQue()
    {
        nuevo("H29", "2929", "Luna");
        form().ponerTexto(3, "");
        // Two faults of different kinds, one missing and one incorrect. The message names both by
        // their titles, in the order of the items.
        form().ponerTexto(12, "sin-arroba");
        mod().proPAC_FormDatos_Cambios(true);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(!mod().proPAC_FormDatos_ConfirmarSalir());
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), 2);
        QCOMPARE(textos.last(), QString("¡Upps lo siento!, no se pudo guardar: revisa los datos "
                                        "marcados, faltan o no son correctos: Primer nombre, "
                                        "Correo electrónico."));
        QCOMPARE(plataforma().mensajes.last().mensaje.icono, ui::IconoMensaje::Exclamacion);
        // The changes are still pending, so the next attempt to leave asks again and does not lose
        // them.
        QVERIFY(mod().ZUVPACvFormDatosCambios());
        QCOMPARE(filas("H29"), 0);
    }

    void confirmarSalirSiGuarda()
    {
        nuevo("H28", "2828", "Mar");
        mod().proPAC_FormDatos_Cambios(true);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(mod().proPAC_FormDatos_ConfirmarSalir());
        QCOMPARE(filas("H28"), 1);
        QVERIFY(!mod().ZUVPACvFormDatosCambios());
        // A Yes that stores ends like the save button: the window is told to open the patient by
        // number and stored name.
        QVERIFY(m_ventana.llamadas.contains("ABRIR H28|Luz Mar"));
    }

    void confirmarSalirSinAlmacenSeQueda()
    {
        // A module of its own, since the store of the shared one works. It goes through the same
        // window double and the same platform.
        ModuloSinAlmacen m;
        m.proPAC_UI_Iniciar();
        m.proPAC_FormDatos_Nuevo();
        m.proPAC_FormDatos_Cambios(true);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(!m.proPAC_FormDatos_ConfirmarSalir());
        QCOMPARE(plataforma().textos().last(),
                 QString("¡No puede ser! algo sucedió y no se pudo guardar la información. Si "
                         "sales perderás la información ingresada"));
        QCOMPARE(plataforma().mensajes.last().mensaje.icono, ui::IconoMensaje::Critico);
        // The entries remain marked as unsaved and the window is not restored, so the user stays
        // on the form and can try again.
        QVERIFY(m.ZUVPACvFormDatosCambios());
        QVERIFY(!m_ventana.llamadas.contains("RESTAURAR"));
        // This second form is deleted by hand, so that it does not remain beside the shared one
        // for the tests that follow.
        delete m.formulario();
    }

    // --- Storing ----------------------------------------------------------------------

    void crearYGuardarDosVeces()
    {
        nuevo("h30", "3030", "O'Brien");
        form().guardar()->click();
        QCOMPARE(filas("H30"), 1);
        // Proper case treats the apostrophe as part of the word, so "O'Brien" becomes "O'brien".
        // The apostrophe also has to reach the column unharmed.
        QCOMPARE(columna("PrimerApellido", "H30").toString(), QString("O'brien"));
        QCOMPARE(columna("Nombre", "H30").toString(), QString("Luz O'brien"));
        QCOMPARE(columna("CodigoResidencia", "H30").toString(), QString("1111001"));
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "3030");
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
        // Storing again without a change must find the row and still count as a save, which adds a
        // line to its log.
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        // A changed identification number goes into the same row.
        form().ponerTexto(2, "3031");
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        QCOMPARE(columna("NoIdentificacion", "H30").toString(), QString("3031"));
        const QStringList log = columna("RegistroSeguimiento", "H30").toString().split("\r\n");
        // One line for the creation and one for each of the two later saves, joined by CR LF. The
        // saves append to the log and do not replace it.
        QCOMPARE(log.size(), 3);
        QVERIFY(log.at(0).endsWith(" - KX - Crear - Ana"));
        QVERIFY(log.at(1).endsWith(" - KX - Guardar - Ana"));
        QVERIFY(log.at(2).endsWith(" - KX - Guardar - Ana"));
        QCOMPARE(form().guardar()->text(), QString("Guardar"));
    }

    // A save that did not touch the photo leaves the stored photo name alone.
    void guardarSinCambiarLaFotoNoTocaImagen()
    {
        nuevo("H46", "4646", "Imagen");
        form().guardar()->click();
        QCOMPARE(filas("H46"), 1);
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "4646");
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 2);
        // Changed behind the form's back. If the save wrote the photo name it had loaded, this
        // value would be lost.
        QVERIFY(m_clinica->ejecutar("UPDATE Pacientes SET Imagen = ? WHERE NoHistoria = ?",
                                    {"OTRA.mvvdd", "H46"}));
        form().ponerTexto(9, "6010");
        QVERIFY(!mod().ZUVPACvFormImagenCambios());
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        QCOMPARE(columna("TelefonoOficina", "H46").toString(), QString("6010"));
        QCOMPARE(columna("Imagen", "H46").toString(), QString("OTRA.mvvdd"));
    }

    void unRegistroNuloGanaSuLinea()
    {
        nuevo("H31", "3131", "Nieto");
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        // In SQL, joining text to NULL gives NULL, so a plain append would lose the new line. The
        // null has to be taken as empty text first, and the log then begins with the separator.
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Pacientes SET RegistroSeguimiento = NULL WHERE NoHistoria = ?", {"H31"}));
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "3131");
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        const QString log = columna("RegistroSeguimiento", "H31").toString();
        QVERIFY(log.startsWith("\r\n"));
        QVERIFY(log.endsWith(" - KX - Guardar - Ana"));
    }

    void sinNumerosSeBuscaPorElNombreCargado()
    {
        // This row has neither number nor document, so the name it was loaded with is all that is
        // left to find it by.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Pacientes (Nombre, PrimerNombre, PrimerApellido) VALUES (?, ?, ?)",
            {"Eva Sin", "Eva", "Sin"}));
        mod().proPAC_FormDatos_Mostrar("Nombre", "Eva Sin");
        QCOMPARE(FormularioPAC::tag(form().itemTexto(2)), QString());
        form().ponerTexto(14, "A-1");
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT NoAfiliacion FROM Pacientes WHERE Nombre = ?", {"Eva Sin"});
        QCOMPARE(r.valor(0, "NoAfiliacion").toString(), QString("A-1"));
    }

    void unaFilaDesaparecidaNoSeGuarda()
    {
        nuevo("H32", "3232", "Vela");
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "3232");
        // Deleted directly in the database after the form has loaded it, as another workstation
        // could do.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Pacientes WHERE NoHistoria = ?", {"H32"}));
        const int antes = m_clinica->erroresMostrados().size();
        form().ponerTexto(3, "Otra");
        QVERIFY(!mod().proPAC_FormDatos_Guardar());
        // Another workstation's doing, not this computer's fault: the one
        // gone-record message, no error window, and what was typed stays.
        QCOMPARE(m_clinica->erroresMostrados().size(), antes);
        QCOMPARE(plataforma().textos().last(),
                 core::textoRegistroAusente("el paciente '" + data::sesion().ZUVGLvPacienteNombre +
                                            "'"));
        QCOMPARE(form().texto(3), QString("Otra"));
        // The save must not bring the deleted patient back by inserting the row again.
        QCOMPARE(filas("H32"), 0);
        QCOMPARE(form().guardar()->text(), QString("Guardar"));
    }

    void elRegistroDeErroresNoGuardaValores()
    {
        nuevo("H33", "3333", "Duque");
        // Makes the creation of the occupation fail. The table stays away for the tests below,
        // which use the picked occupation of nuevo() and so create none.
        QVERIFY(m_clinica->ejecutar("DROP TABLE Ocupaciones"));
        form().ponerTextoLista(5, "Nueva");
        FormularioPAC::ponerTag(form().itemLista(5), kCrearOcupacion);
        QVERIFY(!mod().proPAC_FormDatos_Validar());
        QVERIFY(marcado(form().bordeLista(5)));
        QFile registro(data::Carpetas::programa() + "SE.log");
        QVERIFY(registro.open(QIODevice::ReadOnly));
        const QByteArray texto = registro.readAll();
        // The log names the operation that failed, which is enough to find it, but holds neither
        // the notes nor the occupation typed.
        QVERIFY(texto.contains("proPAC_IN_CREATEOcupacionFN"));
        QVERIFY(!texto.contains("Nota privada"));
        QVERIFY(!texto.contains("Nueva"));
    }

    // --- The photo -------------------------------------------------------------------

    void fotoDeUnPacienteNuevo()
    {
        const QString origen = jpeg("retrato.jpg", Qt::red);
        QVERIFY(!origen.isEmpty());
        nuevo("0457", "4570", "Foto");
        elegirFoto(origen);
        // The photo's tag holds the path of the picture on show: the user's file until the save,
        // the copy in the archive once the patient is shown again.
        QCOMPARE(FormularioPAC::tag(form().foto()), origen);
        QVERIFY(!form().foto()->isHidden());
        QVERIFY(!form().foto()->pixmap().isNull());
        QVERIFY(mod().ZUVPACvFormImagenCambios());
        QVERIFY(mod().ZUVPACvFormDatosCambios());
        form().guardar()->click();
        QCOMPARE(filas("0457"), 1);
        QCOMPARE(columna("Imagen", "0457").toString(), QString("0457DP.mvvdd"));
        // The file is stored byte for byte. A picture decoded and saved anew as JPEG would differ.
        QCOMPARE(bytes(m_archivo.filePath("0457DP.mvvdd")), bytes(origen));
        // No copy under the temporary name may remain beside the finished photo.
        QVERIFY(!QFile::exists(m_archivo.filePath("0457DP.mvvddtmp")));
        QVERIFY(!mod().ZUVPACvFormImagenCambios());
        // Shown again, the stored copy is read by its content.
        data::sesion().ZUVGLvPacienteNoHistoria = "0457";
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "4570");
        QCOMPARE(FormularioPAC::tag(form().foto()), m_archivo.filePath("0457DP.mvvdd"));
        QVERIFY(!form().foto()->pixmap().isNull());
    }

    // Saving stores the photo read and shown when it was chosen, whatever is
    // put in its file meanwhile (another picture, one far past the decode
    // limit, no picture at all), and says nothing of it.
    void guardaLaFotoMostrada_data()
    {
        QTest::addColumn<QString>("historia");
        QTest::addColumn<QString>("apellido");
        QTest::addColumn<QByteArray>("reemplazo");
        // nuevo() calls each patient Luz, and the rows are really stored, so a repeated surname
        // would be stopped by the duplicate name check. Four surnames serve up to four
        // replacements.
        const char *const apellidos[] = {"Primera", "Segunda", "Tercera", "Cuarta"};
        int n = 0;
        for (const imagenesmalas::Reemplazo &r : imagenesmalas::reemplazos()) {
            // The numbers run 0470, 0471 and so on, one for each replacement, so each row has its
            // own patient and its own file.
            QTest::newRow(r.nombre)
                << QString("0%1").arg(470 + n) << QString(apellidos[n % 4]) << r.bytes;
            ++n;
        }
    }
    void guardaLaFotoMostrada()
    {
        QFETCH(QString, historia);
        QFETCH(QString, apellido);
        QFETCH(QByteArray, reemplazo);
        const QString origen = jpeg("mostrada.jpg", Qt::darkBlue);
        // Read before anything is replaced; this is what must be in the archive at the end.
        const QByteArray mostrada = bytes(origen);
        nuevo(historia, historia + "0", apellido);
        QWidget *raiz = m_ventana.raiz.get();
        raiz->show();
        QVERIFY(QTest::qWaitForWindowExposed(raiz));
        // The clicks go to real positions on the screen, so the form is scrolled to the top, where
        // the photo's button is in view.
        form().desplazamiento()->setValue(0);
        plataforma().archivos.enqueue(origen);
        QVERIFY(form().fotoAgregar()->isVisible());
        clicComoPersona(form().fotoAgregar());
        QCOMPARE(FormularioPAC::tag(form().foto()), origen);
        QVERIFY(!form().foto()->pixmap().isNull());
        // An empty replacement leaves the chosen file as it is.
        if (!reemplazo.isEmpty())
            QVERIFY(imagenesmalas::escribir(origen, reemplazo));
        QVERIFY(form().guardar()->isVisible());
        clicComoPersona(form().guardar());
        raiz->hide();
        QVERIFY2(plataforma().textos().isEmpty(), qPrintable(plataforma().textos().join(" | ")));
        QCOMPARE(filas(historia), 1);
        QCOMPARE(columna("Imagen", historia).toString(), historia + "DP.mvvdd");
        QCOMPARE(bytes(m_archivo.filePath(historia + "DP.mvvdd")), mostrada);
    }

    // Every file the picture reader refuses is refused with the words every
    // picture road uses: the file and the reader's own reason; picture, tag
    // and mark stay as they were. A good picture is still taken.
    void fotoQueNoSeLee_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("motivo");
        // A case with an empty reason is a picture that must be accepted; the test body branches
        // on that.
        for (const imagenesmalas::Caso &c : imagenesmalas::casos())
            QTest::newRow(c.nombre) << c.bytes << QString(c.nombre) << c.motivo;
        QTest::newRow("texto llamado jpg")
            << QByteArray("no soy una imagen\n") << QString("notas.jpg")
            << QString("no es una imagen en un formato que se pueda leer");
        // A pipe named like a picture is never opened (it would hold the window).
        QTest::newRow("tubería") << QByteArray() << QString("tubo.jpg")
                                 << QString("no es un archivo común (es una carpeta, un "
                                            "dispositivo o una tubería).");
    }
    void fotoQueNoSeLee()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, archivo);
        QFETCH(QString, motivo);
        const QString ruta = m_fuentes.filePath(archivo);
        if (archivo == "tubo.jpg")
            QVERIFY(mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0);
        else
            QVERIFY(imagenesmalas::escribir(ruta, bytes));
        nuevo("0461", "4610", "Foto");
        // Filling the form may have marked it as changed. With the mark cleared, the last check
        // shows that a refused picture does not set it.
        mod().proPAC_FormDatos_Cambios(false);
        elegirFoto(ruta);
        // The choice has already been handled, so the file can go. The checks below look at the
        // form and the messages, and the name is free for another row.
        QFile::remove(ruta);
        if (motivo.isEmpty()) {
            QCOMPARE(plataforma().textos(), QStringList());
            QCOMPARE(FormularioPAC::tag(form().foto()), ruta);
            QVERIFY(mod().ZUVPACvFormImagenCambios());
            return;
        }
        QCOMPARE(plataforma().textos().size(), 1);
        const QString dicho = plataforma().textos().first();
        QVERIFY2(dicho.startsWith("Algo sucedió y no se pudo agregar la imagen seleccionada. ") &&
                     dicho.contains(ruta) && dicho.contains(motivo),
                 qPrintable(dicho));
        QCOMPARE(FormularioPAC::tag(form().foto()), QString());
        QVERIFY(form().foto()->isHidden());
        QVERIFY(!mod().ZUVPACvFormImagenCambios());
        QVERIFY(!mod().ZUVPACvFormDatosCambios());
    }

    void sinCarpetaArchivoNoHayFoto()
    {
        // Without an archive folder the photo would have nowhere to be stored, so it is refused
        // when chosen and not later at the save. init() sets the folder again.
        data::sesion().ZUVGLvCarpetaArchivo.clear();
        nuevo("0461", "4610", "Carpeta");
        elegirFoto(jpeg("otra.jpg", Qt::blue));
        QCOMPARE(plataforma().textos(),
                 QStringList{"La operación que intenta realizar no podrá ser realizada. No se "
                             "tiene acceso a la carpeta 'Archivo' del computador principal."});
        QCOMPARE(FormularioPAC::tag(form().foto()), QString());
        QVERIFY(!mod().ZUVPACvFormImagenCambios());
    }

    void unaFotoQueNoSeEscribeNoDejaFila()
    {
        // A folder where the photo should go: the file cannot take its place.
        QVERIFY(QDir(m_archivo.path()).mkpath("0458DP.mvvdd/dentro"));
        nuevo("0458", "4580", "Fallo");
        elegirFoto(jpeg("fallo.jpg", Qt::green));
        const int antes = m_clinica->erroresMostrados().size();
        form().guardar()->click();
        // The row and its photo are stored together or not at all; a row left here would name a
        // photo that does not exist.
        QCOMPARE(filas("0458"), 0);
        QCOMPARE(m_clinica->erroresMostrados().size(), antes + 1);
        QVERIFY(m_ventana.llamadas.filter("ABRIR").isEmpty());
        // The form is still creating a patient, so the save can be repeated once the cause is
        // gone.
        QCOMPARE(mod().ZUVPACvFormDatosProceso(), 1);
        QVERIFY(!QFile::exists(m_archivo.filePath("0458DP.mvvddtmp")));
        // rmpath removes the inner folder and then the outer one, which is empty by then.
        QVERIFY(QDir(m_archivo.path()).rmpath("0458DP.mvvdd/dentro"));
    }

    void quitarLaFotoBorraElArchivo()
    {
        nuevo("0462", "4620", "Quitar");
        elegirFoto(jpeg("quitar.jpg", Qt::yellow));
        form().guardar()->click();
        QVERIFY(QFile::exists(m_archivo.filePath("0462DP.mvvdd")));
        data::sesion().ZUVGLvPacienteNoHistoria = "0462";
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "4620");
        QVERIFY(form().fotoQuitar()->isEnabled());
        // Removing the photo changes the form alone. Had the file been deleted here, cancelling
        // the edition could not bring it back.
        form().fotoQuitar()->click();
        QVERIFY(form().foto()->isHidden());
        QVERIFY(mod().ZUVPACvFormImagenCambios());
        // The file stays until the row is stored.
        QVERIFY(QFile::exists(m_archivo.filePath("0462DP.mvvdd")));
        form().guardar()->click();
        QVERIFY(!QFile::exists(m_archivo.filePath("0462DP.mvvdd")));
        // The column becomes null along with the deletion, so the row does not go on naming a file
        // that is gone.
        QVERIFY(columna("Imagen", "0462").isNull());
        QCOMPARE(filas("0462"), 1);
    }

    void cancelarLaEdicionNoTocaArchivos()
    {
        nuevo("0463", "4630", "Cancelar");
        const QString primera = jpeg("primera.jpg", Qt::cyan);
        elegirFoto(primera);
        form().guardar()->click();
        data::sesion().ZUVGLvPacienteNoHistoria = "0463";
        data::sesion().ZUVGLvPacienteNombre = columna("Nombre", "0463").toString();
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "4630");
        // Another colour than the first, so the bytes in the archive show whether the cancelled
        // choice was written.
        elegirFoto(jpeg("segunda.jpg", Qt::magenta));
        plataforma().respuestas.enqueue(ui::Respuesta::No); // discard the changes
        form().cancelar()->click();
        QCOMPARE(bytes(m_archivo.filePath("0463DP.mvvdd")), bytes(primera));
        // The form is back on the stored photo and no longer points to the second file.
        QCOMPARE(FormularioPAC::tag(form().foto()), m_archivo.filePath("0463DP.mvvdd"));
        QVERIFY(!mod().ZUVPACvFormImagenCambios());
        // The archive holds one file for this number, so the cancelled choice left no temporary
        // copy either.
        QCOMPARE(QDir(m_archivo.path()).entryList({"0463*"}, QDir::Files),
                 QStringList{"0463DP.mvvdd"});
    }

    void laFotoSigueAlNumeroNuevo()
    {
        nuevo("0464", "4640", "Mover");
        const QString origen = jpeg("mover.jpg", Qt::darkRed);
        elegirFoto(origen);
        form().guardar()->click();
        data::sesion().ZUVGLvPacienteNoHistoria = "0464";
        mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "4640");
        form().ponerTexto(1, "0465");
        // The user did not touch the photo; the change of number alone makes the save write
        // 0465DP.mvvdd with the same content and delete 0464DP.mvvdd.
        QVERIFY(mod().proPAC_FormDatos_Guardar());
        QCOMPARE(columna("Imagen", "0465").toString(), QString("0465DP.mvvdd"));
        QCOMPARE(bytes(m_archivo.filePath("0465DP.mvvdd")), bytes(origen));
        // No row names the old number's photo, and nothing is left under it.
        QVERIFY(!QFile::exists(m_archivo.filePath("0464DP.mvvdd")));
    }
};

// The tests click, focus and show real widgets, which need a QApplication.
QTEST_MAIN(TstGuardar)
#include "tst_guardar.moc"
