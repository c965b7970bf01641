// English given names and surnames. Repeated entries are kept: they weight the draw towards common names.
#include <iterator>

#include "random_generator/tables.hpp"

namespace dovrelle {

namespace {

// 127 entries, 124 distinct.
constexpr std::string_view k_english_given_names[] = {
    "James",     "John",     "Robert",      "Michael", "William",   "David",    "Richard",   "Charles",
    "Joseph",    "Thomas",   "Christopher", "Daniel",  "Paul",      "Mark",     "Donald",    "Steven",
    "Andrew",    "Joshua",   "Kenneth",     "Kevin",   "Brian",     "George",   "Timothy",   "Ronald",
    "Jason",     "Edward",   "Jeffrey",     "Ryan",    "Jacob",     "Gary",     "Nicholas",  "Eric",
    "Jonathan",  "Stephen",  "Larry",       "Justin",  "Scott",     "Brandon",  "Benjamin",  "Samuel",
    "Gregory",   "Frank",    "Alexander",   "Raymond", "Patrick",   "Jack",     "Dennis",    "Jerry",
    "Tyler",     "Henry",    "Peter",       "Jose",    "Douglas",   "Adam",     "Nathan",    "Manny",
    "Milton",    "Ralph",    "Ethan",       "Aaron",   "Keith",     "Roger",    "Terry",     "Gerald",
    "Harold",    "Carl",     "Jeremy",      "Norman",  "Mary",      "Patricia", "Jennifer",  "Linda",
    "Elizabeth", "Barbara",  "Susan",       "Jessica", "Sarah",     "Karen",    "Lisa",      "Nancy",
    "Betty",     "Helen",    "Sandra",      "Donna",   "Carol",     "Ruth",     "Sharon",    "Michelle",
    "Laura",     "Sarah",    "Kimberly",    "Deborah", "Dorothy",   "Amy",      "Angela",    "Ashley",
    "Brenda",    "Emma",     "Olivia",      "Cynthia", "Marie",     "Janet",    "Catherine", "Frances",
    "Christine", "Samantha", "Deborah",     "Rachel",  "Carolyn",   "Janet",    "Virginia",  "Maria",
    "Heather",   "Diane",    "Julie",       "Joyce",   "Victoria",  "Kelly",    "Nicole",    "Lauren",
    "Alexandra", "Tiffany",  "Amber",       "Megan",   "Stephanie", "Crystal",  "Amanda",
};
static_assert(std::size(k_english_given_names) == 127);

// 190 entries, 180 distinct; "Mcdonald" keeps its lower-case d.
constexpr std::string_view k_english_surnames[] = {
    "Smith",     "Johnson",  "Williams",  "Brown",    "Jones",      "Garcia",    "Miller",    "Davis",
    "Rodriguez", "Martinez", "Hernandez", "Lopez",    "Gonzalez",   "Wilson",    "Anderson",  "Thomas",
    "Taylor",    "Moore",    "Jackson",   "Martin",   "Lee",        "Thompson",  "White",     "Harris",
    "Clark",     "Lewis",    "Robinson",  "Walker",   "Hall",       "Allen",     "Young",     "King",
    "Scott",     "Green",    "Adams",     "Baker",    "Nelson",     "Carter",    "Mitchell",  "Perez",
    "Roberts",   "Turner",   "Phillips",  "Campbell", "Parker",     "Evans",     "Edwards",   "Collins",
    "Stewart",   "Sanchez",  "Morris",    "Rogers",   "Reed",       "Cook",      "Morgan",    "Bell",
    "Murphy",    "Bailey",   "Rivera",    "Cooper",   "Richardson", "Cox",       "Howard",    "Ward",
    "Torres",    "Peterson", "Gray",      "Ramirez",  "James",      "Watson",    "Brooks",    "Kelly",
    "Sanders",   "Price",    "Bennett",   "Wood",     "Barnes",     "Ross",      "Henderson", "Coleman",
    "Jenkins",   "Perry",    "Powell",    "Long",     "Patterson",  "Hughes",    "Flores",    "Washington",
    "Butler",    "Simmons",  "Foster",    "Gonzales", "Bryant",     "Alexander", "Russell",   "Griffin",
    "Diaz",      "Hayes",    "Myers",     "Ford",     "Hamilton",   "Graham",    "Sullivan",  "Wallace",
    "Woods",     "Cole",     "West",      "Jordan",   "Owens",      "Reynolds",  "Fisher",    "Ellis",
    "Harrison",  "Gibson",   "Mcdonald",  "Cruz",     "Marshall",   "Ortiz",     "Gomez",     "Murray",
    "Freeman",   "Wells",    "Webb",      "Simpson",  "Stevens",    "Tucker",    "Porter",    "Hunter",
    "Hicks",     "Crawford", "Henry",     "Boyd",     "Mason",      "Morales",   "Kennedy",   "Warren",
    "Dixon",     "Ramos",    "Reyes",     "Burns",    "Gordon",     "Shaw",      "Holmes",    "Rice",
    "Robertson", "Hunt",     "Black",     "Daniels",  "Palmer",     "Mills",     "Nichols",   "Grant",
    "Knight",    "Ferguson", "Rose",      "Stone",    "Hawkins",    "Dunn",      "Perkins",   "Hudson",
    "Spencer",   "Gardner",  "Stephens",  "Payne",    "Pierce",     "Berry",     "Matthews",  "Arnold",
    "Wagner",    "Willis",   "Ray",       "Watts",    "Brooks",     "Herron",    "Wheeler",   "Chandler",
    "Hall",      "Shepherd", "Burton",    "Lane",     "Austin",     "Fox",       "Bailey",    "King",
    "Scott",     "Green",    "Adams",     "Baker",    "Gonzalez",   "Clark",
};
static_assert(std::size(k_english_surnames) == 190);

}  // namespace

std::span<const std::string_view> english_given_names_table() { return k_english_given_names; }

std::span<const std::string_view> english_surnames_table() { return k_english_surnames; }

}  // namespace dovrelle
